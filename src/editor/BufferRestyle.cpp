#include "editor/BufferRestyle.h"

#include <algorithm>
#include <functional>

namespace {

// Calls change(paragraph, first, last) for each paragraph that holds positions (ascending),
// with the indices of its first and last position, in one walk over the box's paragraphs.
void forParagraphsAt(wxRichTextParagraphLayoutBox& box, const std::vector<long>& positions,
                     const std::function<void(wxRichTextParagraph&, size_t, size_t)>& change) {
  size_t next = 0;
  for (auto node = box.GetChildren().GetFirst(); node && next < positions.size();
       node = node->GetNext()) {
    auto* paragraph = wxDynamicCast(node->GetData(), wxRichTextParagraph);
    if (!paragraph) continue;
    const wxRichTextRange range = paragraph->GetRange();
    while (next < positions.size() && positions[next] < range.GetStart()) ++next;
    const size_t first = next;
    while (next < positions.size() && positions[next] <= range.GetEnd()) ++next;
    if (next > first) change(*paragraph, first, next - 1);
  }
}

// Numbers the paragraph's runs again from its start after its text changed length. Its
// start is still the one of the text before the change, and so are those of the paragraphs
// below: later positions still find their paragraphs. The box is numbered once at the end.
void renumber(wxRichTextParagraph& paragraph) {
  long end = 0;
  paragraph.CalculateRange(paragraph.GetRange().GetStart(), end);
}

// The range from the first to the last of the paragraphs, as they are numbered now.
wxRichTextRange spanOf(const wxRichTextParagraph* first, const wxRichTextParagraph* last) {
  if (!first) return wxRICHTEXT_NONE;
  return wxRichTextRange(first->GetRange().GetStart(), last->GetRange().GetEnd());
}

}  // namespace

namespace BufferRestyle {

std::vector<wxRichTextParagraph*> paragraphsAt(wxRichTextParagraphLayoutBox& box,
                                               const std::vector<long>& positions) {
  std::vector<wxRichTextParagraph*> found(positions.size(), nullptr);
  forParagraphsAt(box, positions, [&](wxRichTextParagraph& paragraph, size_t from, size_t to) {
    std::fill(found.begin() + long(from), found.begin() + long(to) + 1, &paragraph);
  });
  return found;
}

wxRichTextRange replaceAt(wxRichTextParagraphLayoutBox& box, const std::vector<long>& positions,
                          long length, const wxString& text,
                          std::vector<wxRichTextParagraph*>* changed) {
  if (length <= 0 && text.empty()) return wxRICHTEXT_NONE;
  wxRichTextParagraph* first = nullptr;
  wxRichTextParagraph* last = nullptr;
  forParagraphsAt(box, positions, [&](wxRichTextParagraph& paragraph, size_t from, size_t to) {
    // From the last place to the first: each change leaves the places before it where
    // they were.
    for (size_t i = to + 1; i-- > from;) {
      const long at = positions[i];
      const long start = paragraph.GetRange().GetStart();
      const wxRichTextObject* leaf =
          paragraph.FindObjectAtPosition(length > 0 || at == start ? at : at - 1);
      wxRichTextAttr style = leaf ? leaf->GetAttributes() : wxRichTextAttr();
      if (length > 0) {
        paragraph.DeleteRange(wxRichTextRange(at, at + length - 1));
        renumber(paragraph);
      }
      if (!text.empty()) {
        wxRichTextObject* following = paragraph.SplitAt(at);
        auto* run = new wxRichTextPlainText(text, &paragraph, &style);
        if (following)
          paragraph.InsertChild(run, following);
        else
          paragraph.AppendChild(run);
        renumber(paragraph);
      }
    }
    if (!first) first = &paragraph;
    last = &paragraph;
    if (changed) changed->push_back(&paragraph);
  });
  if (!first) return wxRICHTEXT_NONE;
  box.UpdateRanges();
  return spanOf(first, last);
}

wxRichTextRange styleRanges(wxRichTextParagraphLayoutBox& box,
                            const std::vector<wxRichTextRange>& ranges,
                            const wxRichTextAttr& style,
                            std::vector<wxRichTextParagraph*>* changed) {
  // Only what a character style holds reaches the runs, as in the toolkit's SetStyle.
  wxRichTextAttr characterStyle(style);
  characterStyle.SetFlags(characterStyle.GetFlags() & wxTEXT_ATTR_CHARACTER);
  std::vector<long> starts;
  starts.reserve(ranges.size());
  for (const wxRichTextRange& range : ranges) starts.push_back(range.GetStart());
  wxRichTextParagraph* first = nullptr;
  wxRichTextParagraph* last = nullptr;
  forParagraphsAt(box, starts, [&](wxRichTextParagraph& paragraph, size_t from, size_t to) {
    for (size_t i = from; i <= to; ++i) {
      wxRichTextRange range = ranges[i];
      range.LimitTo(paragraph.GetRange());
      wxRichTextObject* begin = paragraph.SplitAt(range.GetStart());
      wxRichTextObject* end = paragraph.SplitAt(range.GetEnd() + 1);
      bool inside = false;
      for (wxRichTextObject* child : paragraph.GetChildren()) {
        if (child == begin) inside = true;
        if (child == end) break;
        if (inside) wxRichTextApplyStyle(child->GetAttributes(), characterStyle);
      }
    }
    if (!first) first = &paragraph;
    last = &paragraph;
    if (changed) changed->push_back(&paragraph);
  });
  return spanOf(first, last);
}

}  // namespace BufferRestyle
