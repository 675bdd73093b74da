// Changes over many paragraphs made straight in the runs: the same text and styles as the
// toolkit's own SetStyle and as a plain replacement of the text, in one walk.
#include "editor/BufferRestyle.h"

#include <gtest/gtest.h>
#include <wx/richtext/richtextbuffer.h>

#include <string>
#include <vector>

namespace {

// Paragraphs start at 0, 10, 19, 31 (empty) and 32; "Bo" (10-11) is blue, "two" (15-17) bold.
void fill(wxRichTextBuffer& buffer) {
  buffer.Clear();
  buffer.AddParagraphs("Anna: one\nBob: two\nAnna: three\n\nAnna");
  wxRichTextAttr bold;
  bold.SetFontWeight(wxFONTWEIGHT_BOLD);
  buffer.SetStyle(wxRichTextRange(15, 17), bold, wxRICHTEXT_SETSTYLE_NONE);
  wxRichTextAttr blue;
  blue.SetTextColour(*wxBLUE);
  buffer.SetStyle(wxRichTextRange(10, 11), blue, wxRICHTEXT_SETSTYLE_NONE);
}

// Each character with what its own run sets: text, weight, colour.
std::string styledText(wxRichTextBuffer& buffer) {
  // A star marks bold, a tilde blue, an exclamation mark any other colour, and a bar ends a
  // paragraph. The text from fill gives "Anna: one|B~o~b: t*w*o*|Anna: three||Anna|". Run
  // boundaries do not show, so buffers that split their runs differently still compare equal.
  std::string out;
  for (wxRichTextObject* child : buffer.GetChildren()) {
    auto* paragraph = wxDynamicCast(child, wxRichTextParagraph);
    for (wxRichTextObject* object : paragraph->GetChildren()) {
      auto* run = wxDynamicCast(object, wxRichTextPlainText);
      if (!run) continue;
      const wxRichTextAttr& attr = run->GetAttributes();
      for (const wxUniChar c : run->GetText()) {
        // The cast keeps one byte per character, so the texts compared this way have to be ASCII.
        out += static_cast<char>(c.GetValue());
        if (attr.HasFontWeight() && attr.GetFontWeight() == wxFONTWEIGHT_BOLD) out += '*';
        if (attr.HasTextColour()) out += attr.GetTextColour() == *wxBLUE ? '~' : '!';
      }
    }
    out += '|';
  }
  return out;
}

}  // namespace

TEST(BufferRestyle, StylingRangesGivesWhatTheToolkitsSetStyleGives) {
  wxRichTextAttr red;
  red.SetTextColour(*wxRED);
  red.SetFontWeight(wxFONTWEIGHT_BOLD);
  // {11, 16} starts inside the blue "Bo", crosses plain text and stops inside the bold "two", so
  // runs must be split at both ends. {31, 31} is just the end of the empty paragraph, with no
  // character to style.
  const struct {
    const char* what;
    std::vector<wxRichTextRange> ranges;
  } cases[] = {
      {"names at paragraph starts", {{0, 3}, {19, 22}, {32, 35}}},
      {"whole paragraphs, line ends included", {{0, 9}, {10, 18}, {31, 31}}},
      {"inside one run and across runs", {{2, 3}, {11, 16}}},
      {"the text's last character", {{35, 35}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    wxRichTextBuffer toolkit;
    fill(toolkit);
    for (const wxRichTextRange& range : c.ranges)
      toolkit.SetStyle(range, red, wxRICHTEXT_SETSTYLE_NONE);
    wxRichTextBuffer direct;
    fill(direct);
    const wxRichTextRange changed = BufferRestyle::styleRanges(direct, c.ranges, red);
    EXPECT_EQ(styledText(toolkit), styledText(direct));
    // The returned range may be wider than what was asked for but never narrower. The cases list
    // their ranges in ascending order, so the first and last give the bounds.
    EXPECT_LE(changed.GetStart(), c.ranges.front().GetStart());
    EXPECT_GE(changed.GetEnd(), c.ranges.back().GetEnd());
  }
}

TEST(BufferRestyle, ReplacingGivesThePlainReplacementAndKeepsEveryRunsStyle) {
  // Positions refer to the text before any replacement and ascend: 19 and 32 stay as they are
  // although each "Hanna" shifts what follows by one. Length 0 inserts, and an empty text removes.
  // In the case with {0, 6}, "Ann" and "one" both become "XY", leaving "XYa: XY".
  const struct {
    const char* what;
    std::vector<long> positions;
    long length;
    const char* text;
    const char* expected;
  } cases[] = {
      {"a longer name", {0, 19, 32}, 4, "Hanna", "Hanna: one|B~o~b: t*w*o*|Hanna: three||Hanna|"},
      {"a shorter one", {0, 19, 32}, 4, "Al", "Al: one|B~o~b: t*w*o*|Al: three||Al|"},
      {"the name taken out", {0, 19}, 4, "", ": one|B~o~b: t*w*o*|: three||Anna|"},
      {"inserted before the name", {0, 32}, 0, ">", ">Anna: one|B~o~b: t*w*o*|Anna: three||>Anna|"},
      {"across two styled runs, taking the first one's style", {10}, 4, "Al",
       "Anna: one|A~l~ t*w*o*|Anna: three||Anna|"},
      {"twice in one paragraph", {0, 6}, 3, "XY", "XYa: XY|B~o~b: t*w*o*|Anna: three||Anna|"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    wxRichTextBuffer buffer;
    fill(buffer);
    const wxRichTextRange changed =
        BufferRestyle::replaceAt(buffer, c.positions, c.length, wxString::FromUTF8(c.text));
    EXPECT_EQ(c.expected, styledText(buffer));
    // Numbered anew: the text's positions match its length.
    const std::string plain = buffer.GetText().utf8_string();
    // Bytes equal characters here, the text being ASCII. Positions count from 0 and the last
    // paragraph's end follows its last character, so that end equals the length: 36 as filled, 39
    // after three times "Hanna".
    EXPECT_EQ(long(plain.size()), buffer.GetOwnRange().GetEnd());
    EXPECT_EQ(c.positions.front(), changed.GetStart());
    // The changed range begins exactly at the first replacement but reaches to the end of a
    // paragraph, counted in the new numbering.
    wxRichTextParagraph* last = buffer.GetParagraphAtPosition(changed.GetEnd());
    ASSERT_NE(nullptr, last);
    EXPECT_EQ(last->GetRange().GetEnd(), changed.GetEnd());
  }
}

TEST(BufferRestyle, FindsEachPositionsParagraphInOneWalk) {
  wxRichTextBuffer buffer;
  fill(buffer);
  // Gives one result per position, in the order asked, so a paragraph hit twice appears twice. 31
  // is the empty paragraph, and 500 lies past the text and yields null, not the last paragraph.
  const std::vector<wxRichTextParagraph*> found =
      BufferRestyle::paragraphsAt(buffer, {0, 9, 10, 31, 35, 500});
  ASSERT_EQ(6u, found.size());
  EXPECT_EQ(buffer.GetParagraphAtPosition(0), found[0]);
  EXPECT_EQ(found[0], found[1]) << "the line end belongs to its paragraph";
  EXPECT_EQ(buffer.GetParagraphAtPosition(10), found[2]);
  EXPECT_EQ(buffer.GetParagraphAtPosition(31), found[3]);
  EXPECT_EQ(buffer.GetParagraphAtPosition(35), found[4]);
  EXPECT_EQ(nullptr, found[5]);
}
