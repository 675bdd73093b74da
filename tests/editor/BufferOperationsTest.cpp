// The search over a buffer a paragraph at a time answers as the search over its whole
// text, and the copy and the text read a paragraph at a time give what the toolkit gives.
#include "editor/BufferOperations.h"
#include "editor/TextPanelSearchRules.h"

#include <gtest/gtest.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextxml.h>
#include <wx/sstream.h>

namespace {

// The reference for the searches: SearchRules works on text folded beforehand, so a search that
// ignores case needs both this text and the needle folded.
std::wstring wholeText(wxRichTextBuffer& buffer, bool caseSensitive) {
  const std::wstring text = buffer.GetText().ToStdWstring();
  return caseSensitive ? text : SearchRules::fold(text);
}

// Everything the toolkit writes of a fragment: its paragraphs, runs and styles.
std::string xmlOf(wxRichTextParagraphLayoutBox& box) {
  wxRichTextBuffer buffer;
  // Emptied first, so that nothing but the box's own children is written.
  buffer.DeleteChildren();
  // Cloned because AppendChild makes the buffer parent and owner of what it gets, while the box
  // keeps its children.
  for (auto node = box.GetChildren().GetFirst(); node; node = node->GetNext())
    buffer.AppendChild(node->GetData()->Clone());
  buffer.UpdateRanges();
  wxStringOutputStream out;
  wxRichTextXMLHandler handler;
  handler.SaveFile(&buffer, out);
  return out.GetString().utf8_string();
}

}  // namespace

TEST(BufferOperations, CopyAndTextOfARangeAreTheToolkits) {
  wxRichTextBuffer buffer;
  buffer.AddParagraphs(wxString::FromUTF8(
      "Anna: erste Zeile\n\nBjörn: zweite\nAnna: dritte Zeile\nBjörn: vierte\nEnde"));
  wxRichTextAttr bold;
  bold.SetFontWeight(wxFONTWEIGHT_BOLD);
  wxRichTextAttr indented;
  indented.SetLeftIndent(100);
  buffer.SetStyle(wxRichTextRange(0, 5), bold);
  // This stretch, "jörn: z", begins and ends inside words, so that {3, 22} below has to cut a
  // styled run and not just plain ones.
  buffer.SetStyle(wxRichTextRange(20, 26), bold);
  buffer.SetStyle(wxRichTextRange(27, 30), indented);
  buffer.UpdateRanges();
  // Each paragraph takes one position more than its characters, for its end. They start at 0, 18
  // (empty), 19, 33, 52 and 66, which makes end 70. So {0, 17} is the first paragraph whole, {17,
  // 36} begins on its end, and {18, 50} runs from the empty paragraph to the last letter of the
  // fourth.
  const long end = buffer.GetOwnRange().GetEnd();
  // Within one paragraph, over two, over several from and to the middle of paragraphs,
  // whole paragraphs, from and to an empty one, the whole text with and without its end.
  const wxRichTextRange ranges[] = {{2, 8},   {3, 22},      {3, 40},       {0, 17},
                                    {18, 50}, {0, end - 1}, {0, end},      {5, end - 2},
                                    {19, 45}, {17, 36},     {end - 3, end}};
  for (const wxRichTextRange& range : ranges) {
    SCOPED_TRACE(std::to_string(range.GetStart()) + "-" + std::to_string(range.GetEnd()));
    wxRichTextBuffer theirs, mine;
    theirs.DeleteChildren();
    mine.DeleteChildren();
    buffer.CopyFragment(range, theirs);
    BufferOperations::copyFragment(buffer, range, mine);
    EXPECT_EQ(xmlOf(mine), xmlOf(theirs));
    // xmlOf takes over the children alone, so the box's own flag and range are compared
    // separately. The flag tells whether the last paragraph was copied without its end.
    EXPECT_EQ(mine.GetPartialParagraph(), theirs.GetPartialParagraph());
    EXPECT_EQ(mine.GetOwnRange(), theirs.GetOwnRange());
    EXPECT_EQ(BufferOperations::textOf(buffer, range), buffer.GetTextForRange(range));
  }
}

TEST(BufferOperations, FindAndTheReplacePlanAnswerAsOverTheWholeText) {
  wxRichTextBuffer buffer;
  buffer.AddParagraphs(wxString::FromUTF8(
      "Anna: anna sagt ANNA\n\nBjörn: annA und Anna\nannaanna\nÜber Änna"));
  wxRichTextAttr bold;
  bold.SetFontWeight(wxFONTWEIGHT_BOLD);
  buffer.SetStyle(wxRichTextRange(2, 8), bold);  // a run boundary inside an occurrence
  buffer.UpdateRanges();
  const long length = static_cast<long>(buffer.GetText().length());
  // "nnaÜ" would match only if paragraphs were joined without their line end, as in "annaanna"
  // followed by "Über", so it must not be found. "änna" stands in the text only as "Änna", which
  // tests folding beyond ASCII.
  for (const char* needle : {"anna", "Anna", "a", "nna\xC3\x9C", "\xC3\xA4nna", "x", ""}) {
    const wxString wanted = wxString::FromUTF8(needle);
    for (bool caseSensitive : {true, false}) {
      const std::wstring text = wholeText(buffer, caseSensitive);
      // The reference gets its needle folded here, while BufferOperations is handed the unfolded
      // one and has to fold for itself.
      const std::wstring folded = caseSensitive ? wanted.ToStdWstring()
                                                : SearchRules::fold(wanted.ToStdWstring());
      for (int direction : {1, 0, -1}) {
        // Starts one position before the text and stops one past its length, so starts outside the
        // text must give the same answer too.
        for (long start = -1; start <= length + 1; ++start) {
          ASSERT_EQ(BufferOperations::find(buffer, wanted, caseSensitive, start, direction),
                    SearchRules::find(text, folded, start, direction))
              << needle << " case " << caseSensitive << " direction " << direction << " from "
              << start;
        }
      }
      // An empty needle is compared for find only; no replacement is planned for it.
      if (folded.empty()) continue;
      // With case ignored, 7 and 30 lie inside occurrences of "anna" (6 to 9 and 29 to 32), where
      // a replacement touches the caret's own surroundings. -1 is the place before the first
      // character.
      for (long caret : {-1L, 0L, 7L, 30L, length - 1}) {
        const auto mine = BufferOperations::planReplaceAll(buffer, wanted, caseSensitive, 3, caret);
        const auto whole = SearchRules::planReplaceAll(text, folded, 3, caret);
        EXPECT_EQ(mine.positions, whole.positions) << needle << " case " << caseSensitive;
        EXPECT_EQ(mine.caret, whole.caret) << needle << " caret " << caret;
      }
    }
  }
}

// A character is found in any text run of any paragraph, a styled one after the first run
// of a later paragraph included, and nowhere else.
TEST(BufferOperations, HoldsCharacterReadsEveryRun) {
  wxRichTextBuffer buffer;
  buffer.AddParagraphs(wxString::FromUTF8("Anna: eins\nBjörn: zwei\tdrei\nEnde"));
  wxRichTextAttr bold;
  bold.SetFontWeight(wxFONTWEIGHT_BOLD);
  // Bold covers "Björn:", so the tab at 22 lies in the second run of its paragraph. Looking only
  // at first runs would miss it.
  buffer.SetStyle(wxRichTextRange(11, 16), bold);
  buffer.UpdateRanges();
  EXPECT_TRUE(BufferOperations::holdsCharacter(buffer, '\t'));
  // The capital E occurs only in the last paragraph, so the walk has to reach it.
  EXPECT_TRUE(BufferOperations::holdsCharacter(buffer, 'E'));
  EXPECT_FALSE(BufferOperations::holdsCharacter(buffer, 'x'));
  EXPECT_FALSE(BufferOperations::holdsCharacter(buffer, '\n')) << "paragraph ends are no character of a run";
}

TEST(BufferOperations, RenumberingFromAnEditedParagraphGivesTheWholeNumbering) {
  const wxString text = wxString::FromUTF8("Anna: eins\nBjörn: zwei\n\nAnna: drei\nBjörn: vier\nEnde");
  wxRichTextAttr bold;
  bold.SetFontWeight(wxFONTWEIGHT_BOLD);
  // The paragraph from which the runs are lengthened, shortened or emptied.
  for (size_t from = 0; from < 6; ++from) {
    SCOPED_TRACE(from);
    wxRichTextBuffer mine;
    mine.AddParagraphs(text);
    mine.SetStyle(wxRichTextRange(0, 4), bold);
    // Reaches from "drei" over the paragraph's end to the B of the next one, so both paragraphs
    // hold several runs to renumber.
    mine.SetStyle(wxRichTextRange(30, 35), bold);
    mine.UpdateRanges();
    size_t index = 0;
    auto start = mine.GetChildren().GetFirst();
    for (auto node = mine.GetChildren().GetFirst(); node; node = node->GetNext(), ++index) {
      if (index < from) continue;
      if (index == from) start = node;
      auto* paragraph = static_cast<wxRichTextParagraph*>(node->GetData());
      // Even the empty paragraph holds a plain text run, so there is a last one to take.
      auto* run = static_cast<wxRichTextPlainText*>(paragraph->GetChildren().GetLast()->GetData());
      // Paragraphs 0 and 3 grow, 1 and 4 end in "x", 2 and 5 have their last run emptied. SetText
      // changes the string alone and leaves the ranges stale, which is what renumberFrom has to
      // repair.
      run->SetText(index % 3 == 0 ? run->GetText() + "längerer Text" : index % 3 == 1 ? wxString("x") : wxString());
    }
    // Copied after the edits but before renumberFrom, so the toolkit's complete numbering of the
    // same runs is an independent reference.
    wxRichTextBuffer whole;
    whole.Copy(mine);
    whole.UpdateRanges();
    // The paragraphs before start were not edited, so their ranges still hold and the numbering
    // can continue from them.
    BufferOperations::renumberFrom(mine, start);
    EXPECT_EQ(mine.GetOwnRange(), whole.GetOwnRange());
    for (auto a = mine.GetChildren().GetFirst(), b = whole.GetChildren().GetFirst(); a && b;
         a = a->GetNext(), b = b->GetNext()) {
      EXPECT_EQ(a->GetData()->GetRange(), b->GetData()->GetRange());
      const auto& runsA = static_cast<wxRichTextCompositeObject*>(a->GetData())->GetChildren();
      const auto& runsB = static_cast<wxRichTextCompositeObject*>(b->GetData())->GetChildren();
      for (auto x = runsA.GetFirst(), y = runsB.GetFirst(); x && y; x = x->GetNext(), y = y->GetNext())
        EXPECT_EQ(x->GetData()->GetRange(), y->GetData()->GetRange());
    }
  }
}
