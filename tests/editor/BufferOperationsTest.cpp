// The search over a buffer a paragraph at a time answers as the search over its whole text.
#include "editor/BufferOperations.h"
#include "editor/TextPanelSearchRules.h"

#include <gtest/gtest.h>
#include <wx/richtext/richtextbuffer.h>

namespace {

std::wstring wholeText(wxRichTextBuffer& buffer, bool caseSensitive) {
  const std::wstring text = buffer.GetText().ToStdWstring();
  return caseSensitive ? text : SearchRules::fold(text);
}

}  // namespace

TEST(BufferOperations, FindAndTheReplacePlanAnswerAsOverTheWholeText) {
  wxRichTextBuffer buffer;
  buffer.AddParagraphs(wxString::FromUTF8(
      "Anna: anna sagt ANNA\n\nBjörn: annA und Anna\nannaanna\nÜber Änna"));
  wxRichTextAttr bold;
  bold.SetFontWeight(wxFONTWEIGHT_BOLD);
  buffer.SetStyle(wxRichTextRange(2, 8), bold);  // a run boundary inside an occurrence
  buffer.UpdateRanges();
  const long length = static_cast<long>(buffer.GetText().length());
  for (const char* needle : {"anna", "Anna", "a", "nna\xC3\x9C", "\xC3\xA4nna", "x", ""}) {
    const wxString wanted = wxString::FromUTF8(needle);
    for (bool caseSensitive : {true, false}) {
      const std::wstring text = wholeText(buffer, caseSensitive);
      const std::wstring folded = caseSensitive ? wanted.ToStdWstring()
                                                : SearchRules::fold(wanted.ToStdWstring());
      for (int direction : {1, 0, -1}) {
        for (long start = -1; start <= length + 1; ++start) {
          ASSERT_EQ(BufferOperations::find(buffer, wanted, caseSensitive, start, direction),
                    SearchRules::find(text, folded, start, direction))
              << needle << " case " << caseSensitive << " direction " << direction << " from "
              << start;
        }
      }
      if (folded.empty()) continue;
      for (long caret : {-1L, 0L, 7L, 30L, length - 1}) {
        const auto mine = BufferOperations::planReplaceAll(buffer, wanted, caseSensitive, 3, caret);
        const auto whole = SearchRules::planReplaceAll(text, folded, 3, caret);
        EXPECT_EQ(mine.positions, whole.positions) << needle << " case " << caseSensitive;
        EXPECT_EQ(mine.caret, whole.caret) << needle << " caret " << caret;
      }
    }
  }
}
