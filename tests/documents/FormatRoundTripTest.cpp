// Every format the program saves either reads back the same text and memo or refuses
// the save and says what it cannot carry: the cases that once came back changed, each
// loaded the way a user meets it and saved through all three formats.
#include "DocumentTestSupport.h"

#include "documents/RichTextRTFHandler.h"
#include "documents/SafeFileSave.h"
#include "documents/XmlCharacters.h"
#include "documents/ZtRichTextPlainTextHandler.h"
#include "documents/ZtRichTextXMLHandler.h"

#include <memory>
#include <wx/mstream.h>

using zt::test::DocumentTest;

namespace {
// The values index FORMAT_NAMES and give the bit positions in Case::refusedBy, so the order of
// both must match: RTF is bit 1, TEXT 2, XML 4.
enum Format { RTF, TEXT, XML };
const char* const FORMAT_NAMES[] = {"RTF", "text", "XML"};

// Returns a new handler on each call, so no setting or parse result passes from one load or save
// to the next. XML leaves the switch to reach the final return.
std::unique_ptr<wxRichTextFileHandler> handlerFor(Format format) {
  switch (format) {
    case RTF: return std::make_unique<wxRichTextRTFHandler>();
    case TEXT: return std::make_unique<ZtRichTextPlainTextHandler>();
    case XML: break;
  }
  return std::make_unique<ZtRichTextXMLHandler>();
}

// The stream reads straight from bytes, which must outlive the call. A memo in the file does not
// land in buffer but in the document set through TranscriptMemo, here the fixture's memo.
bool load(Format format, const std::string& bytes, wxRichTextBuffer& buffer) {
  wxMemoryInputStream in(bytes.data(), bytes.size());
  return handlerFor(format)->LoadFile(&buffer, in);
}

wxString textOf(const wxRichTextBuffer& buffer) { return buffer.GetText(); }

// One file as a user might open it, with what loading it must give and which formats must refuse
// to save it.
struct Case {
  const char* name;
  Format loadedFrom;
  std::string file;
  wxString text;  // what the load gives, and every save must keep
  wxString memo;
  // The formats that cannot carry it (bits 1 << Format) and the character they name;
  // the others keep it.
  unsigned refusedBy;
  // Compared just for the formats in refusedBy; rows that are refused nowhere hold 0.
  wxUint32 refusedCharacter;
};

// Two memo paragraphs, which GetText joins with a line feed: "call back\non Monday".
const char XML_WITH_MEMO[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<richtext version=\"1.0.0.0\" xmlns=\"http://www.wxwidgets.org\">\n"
    "  <memo><paragraphlayout><paragraph><text>call back</text></paragraph>"
    "<paragraph><text>on Monday</text></paragraph></paragraphlayout></memo>\n"
    "  <paragraphlayout><paragraph><text>the talk</text></paragraph></paragraphlayout>\n"
    "</richtext>\n";

// A refusedBy of 1u << RTF | 1u << TEXT is 1 | 2 = 3, so just XML must keep that row. The control
// character in the font name is refused by XML alone: the expected text "words" doesn't contain
// it, but the XML save would have to write the name.
const Case CASES[] = {
    {"MemoInXml", XML, XML_WITH_MEMO, "the talk", "call back\non Monday", 0, 0},
    {"ControlCharacterInFontName", RTF,
     "{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil Odd\\u5\\'3fFace;}}{\\f0 \\fs24 words}\\par}", "words",
     "", 1u << XML, 5},
    {"FormFeedAndBell", TEXT, "page one\fpage two\a", L"page one\fpage two\a", "", 0, 0},
    {"Windows1252BytesFromATextFile", TEXT, "\x93quoted\x94 \x96 \x80\x85\x81",
     L"\u201cquoted\u201d \u2013 \u20ac\u2026\u0081", "", 0, 0},
    {"C1ControlsAndDelInRtf", RTF,
     "{\\rtf1\\ansi{\\f0 a\\u147\\'3fb\\u133\\'3f\\u127\\'3f\\u12\\'3f}}", L"a\u0093b\u0085\u007f\f",
     "", 0, 0},
    // Line ends inside a paragraph read back as paragraph ends in RTF and plain text.
    {"LineFeedInsideAParagraphFromXml", XML,
     "<?xml version=\"1.0\"?>\n<richtext><paragraphlayout><paragraph><text>a</text>"
     "<symbol>10</symbol><text>b</text></paragraph></paragraphlayout></richtext>",
     "a\nb", "", 1u << RTF | 1u << TEXT, 10},
    {"CarriageReturnFromXml", XML,
     "<?xml version=\"1.0\"?>\n<richtext><paragraphlayout><paragraph><text>a</text>"
     "<symbol>13</symbol><text>b</text></paragraph></paragraphlayout></richtext>",
     "a\rb", "", 1u << RTF | 1u << TEXT, 13},
};

// Joins the fixture to the table, so SetUp and TearDown run around every row.
class FormatRoundTrip : public DocumentTest, public ::testing::WithParamInterface<Case> {};
}  // namespace

TEST_P(FormatRoundTrip, EverySaveReadsBackTheSameOrIsRefusedWithItsReason) {
  const Case& c = GetParam();
  memo.Clear();
  wxRichTextBuffer loaded;
  ASSERT_TRUE(load(c.loadedFrom, c.file, loaded));
  ASSERT_EQ(std::wstring(c.text.wc_str()), std::wstring(textOf(loaded).wc_str()));
  ASSERT_EQ(c.memo, textOf(memo));
  // The text alone cannot show a split paragraph: "a\nb" reads the same as one paragraph holding a
  // line feed or as two paragraphs. The count tells them apart.
  const size_t paragraphs = loaded.GetChildCount();

  for (Format format : {RTF, TEXT, XML}) {
    SCOPED_TRACE(FORMAT_NAMES[format]);
    // Created anew for each format and before the save, so that the key and character read below
    // belong to this save.
    SafeFileSave::FailureWatch watch;
    bool saved = false;
    const std::string bytes = saveToBytes(*handlerFor(format), loaded, &saved);
    // With refusedBy 3, TEXT gives 3 & 2 = 2 and must be refused, while XML gives 3 & 4 = 0 and
    // must be saved. A refusal skips the reload, so the memo stays in place for the next format.
    if (c.refusedBy & (1u << format)) {
      EXPECT_FALSE(saved);
      EXPECT_FALSE(watch.refusalKey().empty());
      EXPECT_EQ(c.refusedCharacter, watch.refusedCharacter());
      continue;
    }
    ASSERT_TRUE(saved);
    EXPECT_TRUE(watch.refusalKey().empty());
    // Cleared after the save, which still needed it, and before the load: a memo found afterwards
    // can only come from the saved bytes. The load also restores it for the next format's save.
    memo.Clear();
    wxRichTextBuffer again;
    ASSERT_TRUE(load(format, bytes, again)) << bytes;
    EXPECT_EQ(std::wstring(c.text.wc_str()), std::wstring(textOf(again).wc_str())) << bytes;
    EXPECT_EQ(c.memo, textOf(memo)) << bytes;
    EXPECT_EQ(paragraphs, again.GetChildCount());
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, FormatRoundTrip, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           // The name becomes part of the test's name, so it must be unique in the
                           // table and hold just letters, digits or underscores.
                           return std::string(info.param.name);
                         });

TEST_F(DocumentTest, RtfFaceNamesWithAControlCharacterOrASemicolonReadBack) {
  const std::string file =
      "{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil Odd\\u5\\'3fFace;}{\\f1\\fnil Semi\\u59\\'3fcolon;}}"
      "{\\f0\\fs24 one}{\\f1 two}\\par}";
  wxRichTextBuffer loaded, again;
  ASSERT_TRUE(load(RTF, file, loaded));
  bool saved = false;
  const std::string bytes = saveToBytes(*handlerFor(RTF), loaded, &saved);
  ASSERT_TRUE(saved);
  ASSERT_TRUE(load(RTF, bytes, again));
  // Looks at the first paragraph only, which holds both runs.
  const auto faces = [](wxRichTextBuffer& buffer) {
    std::vector<wxString> names;
    auto* paragraph = wxDynamicCast(buffer.GetChildren().GetFirst()->GetData(), wxRichTextParagraph);
    for (wxRichTextObject* run : paragraph->GetChildren())
      names.push_back(paragraph->GetCombinedAttributes(run->GetAttributes()).GetFontFaceName());
    return names;
  };
  // The literal is split because F, a and c are hex digits and would otherwise be read as part of
  // the \x05 escape.
  const std::vector<wxString> expected = {wxString("Odd\x05" "Face"), wxString("Semi;colon")};
  EXPECT_EQ(expected, faces(loaded));
  EXPECT_EQ(expected, faces(again)) << bytes;
}

TEST_F(DocumentTest, XmlTheToolkitWroteOpensAndLeavesTheMemo) {
  memo.AddParagraph("kept");
  wxRichTextBuffer transcript;
  fillText(transcript, {"one", "two"});
  // Written by the toolkit's own handler: no memo element.
  wxRichTextXMLHandler toolkit;
  const std::string bytes = saveToBytes(toolkit, transcript);
  wxRichTextBuffer loaded;
  ASSERT_TRUE(load(XML, bytes, loaded));
  EXPECT_EQ("one\ntwo", loaded.GetText());
  // A file without a memo element leaves the current memo alone instead of emptying it.
  EXPECT_EQ("kept", memo.GetText());

  // Ours, without a memo, is what the toolkit writes.
  memo.Clear();
  // Compared byte for byte; the memo had to be cleared first, as "kept" would have been written
  // too.
  EXPECT_EQ(bytes, saveToBytes(*handlerFor(XML), transcript));
}

// The raw character 5 stands in an attribute on the third line, the line the handler must report.
TEST_F(DocumentTest, XmlThatDoesNotParseFailsWithTheParsersLine) {
  const std::string broken =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<richtext version=\"1.0.0.0\" xmlns=\"http://www.wxwidgets.org\">\n"
      "  <paragraphlayout fontface=\"Odd\x05" "Face\">\n"
      "</richtext>\n";
  ZtRichTextXMLHandler handler;
  wxRichTextBuffer buffer;
  fillText(buffer, {"left alone"});
  wxMemoryInputStream in(broken.data(), broken.size());
  EXPECT_FALSE(handler.LoadFile(&buffer, in));
  EXPECT_TRUE(handler.lastParseProblem().found);
  EXPECT_EQ(3u, handler.lastParseProblem().line);
  EXPECT_FALSE(handler.lastParseProblem().reason.empty());

  const std::string notRichText = "<?xml version=\"1.0\"?>\n<html/>\n";
  wxMemoryInputStream other(notRichText.data(), notRichText.size());
  EXPECT_FALSE(handler.LoadFile(&buffer, other));
  EXPECT_EQ(2u, handler.lastParseProblem().line);
}

// Loose text between the paragraphs of the transcript or of its memo (a file edited by
// hand) would become a run outside any paragraph, which no format writes back: the file is
// refused with the line of its part, and the memo typed before stays.
TEST_F(DocumentTest, XmlWithLooseTextBetweenParagraphsIsRefusedInTheMemoToo) {
  const std::string head =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<richtext version=\"1.0.0.0\" xmlns=\"http://www.wxwidgets.org\">\n";
  // A template for both the memo and the transcript; %LOOSE% marks the place between two
  // paragraphs.
  const std::string paragraphs =
      "<paragraphlayout>\n"
      "<paragraph><text>call back</text></paragraph>\n"
      "%LOOSE%<paragraph><text>on Monday</text></paragraph>\n"
      "</paragraphlayout>\n";
  // Takes text by value, so the template stays usable. The 7 is the length of "%LOOSE%".
  auto with = [](std::string text, const std::string& loose) {
    text.replace(text.find("%LOOSE%"), 7, loose);
    return text;
  };
  const struct {
    std::string file;
    unsigned line;
  } cases[] = {
      {head + "<memo>\n" + with(paragraphs, "serif") + "</memo>\n" + with(paragraphs, "") +
           "</richtext>\n",
       3},
      {head + with(paragraphs, "serif") + "</richtext>\n", 2},
  };
  for (const auto& c : cases) {
    memo.Clear();
    // Typed in before each load, so a refused file that had already replaced or cleared the memo
    // would show.
    memo.AddParagraph("typed before");
    ZtRichTextXMLHandler handler;
    wxRichTextBuffer buffer;
    wxMemoryInputStream in(c.file.data(), c.file.size());
    EXPECT_FALSE(handler.LoadFile(&buffer, in)) << c.file;
    EXPECT_EQ("text outside a paragraph", handler.lastParseProblem().reason);
    EXPECT_EQ(c.line, handler.lastParseProblem().line);
    EXPECT_EQ("typed before", memo.GetText());
  }
  // Without the loose text, both read.
  wxRichTextBuffer loaded;
  // The same template with nothing put in loads, so the refusals above come from the loose text
  // and not from the layout.
  ASSERT_TRUE(load(XML, head + "<memo>\n" + with(paragraphs, "") + "</memo>\n" +
                            with(paragraphs, "") + "</richtext>\n",
                   loaded));
  EXPECT_EQ("call back\non Monday", memo.GetText());
}

TEST(XmlCharacters, FindsWhatXml10CannotCarryRawOrAsReference) {
  // A found value of 0 means that everything can be carried. 1114112 is 0x110000, one past the
  // last code point; the lone byte 0x93 is no valid UTF-8 and is reported by its byte value; "&#"
  // without digits names no character and gives 0.
  const struct {
    std::string document;
    wxUint32 found;
  } cases[] = {
      {"<a b=\"x\ty\">\n\r ok &#9; &#xA0; &#x10FFFF; \xE2\x82\xAC</a>", 0},
      {"<a b=\"x\x05y\"/>", 5},
      {"<a>&#12;</a>", 12},
      {"<a>&#xfffe;</a>", 0xFFFE},
      {"<a>\xEF\xBF\xBF</a>", 0xFFFF},
      {"<a>&#1114112;</a>", 0x110000},
      {"<a>\x93</a>", 0x93},
      {"<a>&amp; &#</a>", 0},
      {"<a>\x7f \xC3\xA4</a>", 0},
      {"<a>\xC3\xA4 ok\x1f</a>", 0x1F},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.found, XmlCharacters::firstCharacterNotCarried(c.document)) << c.document;
  // A long document is checked in parts that start before a '<': each finds what lies
  // in it, and only that.
  const std::string parts = "<a>&#12;</a><b>\x05</b><c/>";
  // The offsets are 12 and 20, giving the parts 0 to 12, 12 to 20 and 20 to the end. The end is
  // exclusive: the first part reports its reference to 12, the second the raw 5, the last nothing.
  const size_t second = parts.find("<b>"), third = parts.find("<c/>");
  EXPECT_EQ(12u, XmlCharacters::firstCharacterNotCarried(parts, 0, second));
  EXPECT_EQ(5u, XmlCharacters::firstCharacterNotCarried(parts, second, third));
  EXPECT_EQ(0u, XmlCharacters::firstCharacterNotCarried(parts, third, std::string::npos));
}
