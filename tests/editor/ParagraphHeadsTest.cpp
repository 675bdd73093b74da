// The heads of the numbered paragraphs read from the runs: the same paragraphs, numbers and
// positions as the numbering of the whole text as UTF-8, with each head the start of that
// paragraph's bytes there.
#include "editor/ParagraphHeads.h"

#include "documents/DocumentText.h"
#include "editor/ParagraphNumbering.h"

#include <gtest/gtest.h>
#include <wx/richtext/richtextbuffer.h>

#include <algorithm>
#include <functional>
#include <string>

namespace {

// Numbers the same buffer twice, once from its complete UTF-8 text and once through
// readParagraphHeads, and takes the first as the truth.
void expectSameAsWholeText(wxRichTextBuffer& buffer, size_t headBytes, const char* what) {
  SCOPED_TRACE(what);
  const std::string text = DocumentText::utf8Of(buffer);
  const std::vector<NumberedParagraph> whole = numberParagraphs(text);
  const ParagraphHeads heads = readParagraphHeads(buffer, headBytes);
  // Stops here on a mismatch, since the loop indexes the heads by the other list's size.
  ASSERT_EQ(heads.paragraphs.size(), whole.size());
  for (size_t i = 0; i < whole.size(); ++i) {
    const NumberedParagraph& head = heads.paragraphs[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(head.number, whole[i].number);
    EXPECT_EQ(head.charStart, whole[i].charStart);
    EXPECT_EQ(head.charLength, whole[i].charLength);
    // Byte offsets are not compared, as each counts within its own text; only the bytes they lead
    // to must agree. With 6 head bytes, "Anna: one" is compared as "Anna: ".
    EXPECT_EQ(heads.text.substr(head.byteStart, head.byteLength),
              text.substr(whole[i].byteStart, std::min(whole[i].byteLength, headBytes)));
  }
}

// A paragraph of runs given as they are, line ends inside them included.
void appendRuns(wxRichTextBuffer& buffer, const std::vector<wxString>& runs) {
  // The buffer takes ownership of the paragraph, and the paragraph of its runs, so nothing is
  // deleted here.
  auto* paragraph = new wxRichTextParagraph(&buffer);
  for (const wxString& run : runs) paragraph->AppendChild(new wxRichTextPlainText(run, paragraph));
  buffer.AppendChild(paragraph);
  // Appending gives the new objects no positions; this numbers them.
  buffer.UpdateRanges();
}

}  // namespace

TEST(ParagraphHeads, NumberTheParagraphsAsTheWholeTextDoes) {
  const struct {
    const char* what;
    size_t headBytes;
    std::function<void(wxRichTextBuffer&)> fill;
  } cases[] = {
      {"plain paragraphs, empty ones skipped but counted", 6,
       [](wxRichTextBuffer& b) { b.AddParagraphs("Anna: one\n\nBob: two\n\n\nAnna: three\n"); }},
      {"heads longer than their paragraphs", 40,
       [](wxRichTextBuffer& b) { b.AddParagraphs("A\nBo\n\nCid"); }},
      {"characters of several bytes, one cut by the head's end", 5,
       [](wxRichTextBuffer& b) {
         // The literal is split before the 5 because a hex escape would otherwise take that digit
         // in as well.
         b.AddParagraphs(wxString::FromUTF8("Jos\xC3\xA9: ol\xC3\xA1\n\xE2\x82\xAC" "5\nZo\xC3\xAB"));
       }},
      {"a paragraph over several runs", 8,
       [](wxRichTextBuffer& b) {
         b.AddParagraphs("x");
         // The 8 head bytes "Anna: sa" have to be gathered from all three runs.
         appendRuns(b, {"An", "na", ": said"});
       }},
      {"line ends inside runs cut the text as the whole text's do", 4,
       [](wxRichTextBuffer& b) {
         b.AddParagraphs("first");
         // One paragraph object with line ends in the middle of a run, at the start of one and as
         // a whole run, so paragraph objects and numbered paragraphs do not match one to one.
         appendRuns(b, {"Anna\nBob", "\r\nCid: x", "\n"});
         b.AddParagraphs("last");
       }},
  };
  for (const auto& c : cases) {
    wxRichTextBuffer buffer;
    buffer.Clear();
    c.fill(buffer);
    expectSameAsWholeText(buffer, c.headBytes, c.what);
  }
}
