// Checks of a long text's layout for the editor's tests: that it stands as the toolkit's
// own whole layout places it, with the reader's paragraph at the top of the view, and
// that a saved file comes back byte for byte.
#pragma once

#include "support/GuiTestHelpers.h"

#include "editor/TextPanel.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>
#include <wx/richtext/richtextbuffer.h>

namespace zt::test::layout {

inline std::vector<wxRichTextParagraph*> paragraphs(TextPanel& panel) {
  std::vector<wxRichTextParagraph*> all;
  for (auto node = panel.GetBuffer().GetChildren().GetFirst(); node; node = node->GetNext())
    if (auto* p = wxDynamicCast(node->GetData(), wxRichTextParagraph)) all.push_back(p);
  return all;
}

// Lays the whole text out anew with the toolkit's own layout, and checks that every
// paragraph and the text's height stay where they were.
inline void expectTheToolkitsWholeLayout(TextPanel& panel) {
  std::vector<std::pair<int, int>> before;
  for (wxRichTextParagraph* p : paragraphs(panel))
    before.emplace_back(p->GetPosition().y, p->GetCachedSize().y);
  const int heightBefore = panel.GetBuffer().GetCachedSize().y;

  panel.GetBuffer().Invalidate(wxRICHTEXT_ALL);
  panel.wxRichTextCtrl::LayoutContent();  // the toolkit's whole layout in one go
  const std::vector<wxRichTextParagraph*> all = paragraphs(panel);
  ASSERT_EQ(all.size(), before.size());
  for (std::size_t i = 0; i < all.size(); ++i) {
    ASSERT_EQ(all[i]->GetPosition().y, before[i].first) << "paragraph " << i;
    ASSERT_EQ(all[i]->GetCachedSize().y, before[i].second) << "paragraph " << i;
  }
  EXPECT_EQ(panel.GetBuffer().GetCachedSize().y, heightBefore);
}

// Each line of each paragraph as it stands: its range, place and size.
inline std::vector<std::vector<long>> lineShapes(TextPanel& panel) {
  std::vector<std::vector<long>> shapes;
  for (wxRichTextParagraph* p : paragraphs(panel)) {
    std::vector<long> lines;
    for (const wxRichTextLine* line : p->GetLines()) {
      lines.insert(lines.end(), {line->GetAbsoluteRange().GetStart(), line->GetAbsoluteRange().GetEnd(),
                                 line->GetPosition().x, line->GetPosition().y, line->GetSize().x,
                                 line->GetSize().y, line->GetDescent()});
    }
    shapes.push_back(std::move(lines));
  }
  return shapes;
}

// As expectTheToolkitsWholeLayout, and every line stays as it was too: for layouts that
// keep a paragraph's lines instead of laying it out.
inline void expectTheToolkitsWholeLines(TextPanel& panel) {
  const std::vector<std::vector<long>> before = lineShapes(panel);
  ASSERT_NO_FATAL_FAILURE(expectTheToolkitsWholeLayout(panel));
  const std::vector<std::vector<long>> after = lineShapes(panel);
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < after.size(); ++i) ASSERT_EQ(after[i], before[i]) << "paragraph " << i;
}

// The line at the top of the view lies in that paragraph (its first line or, at times,
// the next: the view moves by whole scroll units).
inline void expectAtTheTop(TextPanel& panel, const wxRichTextParagraph* paragraph) {
  int offset = 0;
  const int top = panel.getLocialScrollPos(offset);
  EXPECT_TRUE(paragraph->GetRange().Contains(top))
      << top << " is not in " << paragraph->GetRange().GetStart() << "-"
      << paragraph->GetRange().GetEnd();
}

// Once every layout is done: the paragraph is still at the top, and the text stands as
// the toolkit's whole layout places it.
inline void expectSettledWithAtTheTop(TextPanel& panel, const wxRichTextParagraph* paragraph) {
  ASSERT_TRUE(zt::test::waitUntil(
      [&] { return !panel.GetFullLayoutRequired() && !panel.isLayoutPending(); }));
  ASSERT_NO_FATAL_FAILURE(expectAtTheTop(panel, paragraph));
  ASSERT_NO_FATAL_FAILURE(expectTheToolkitsWholeLayout(panel));
}

inline std::string fileBytes(const wxString& path) {
  std::ifstream in(path.utf8_string(), std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// After an undo: the text as it was, saved into the same bytes as the file saved then,
// and laid out as the toolkit would once the slices are done.
inline void expectSavedAgain(TextPanel& panel, const wxString& text, const wxString& savedBefore) {
  EXPECT_EQ(panel.GetValue(), text);
  const wxString savedAgain = savedBefore + ".again.rtf";
  ASSERT_TRUE(panel.SaveFile(savedAgain));
  EXPECT_EQ(fileBytes(savedAgain), fileBytes(savedBefore));
  ASSERT_TRUE(zt::test::waitUntil([&] { return !panel.isLayoutPending(); }));
  ASSERT_NO_FATAL_FAILURE(expectTheToolkitsWholeLayout(panel));
}

}  // namespace zt::test::layout
