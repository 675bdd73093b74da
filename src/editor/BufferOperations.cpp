#include "editor/BufferOperations.h"

#include "editor/SharedUndoHistory.h"
#include "editor/ZtRichTextCtrl.h"

#include <algorithm>

namespace {

wxRichTextParagraph* paragraphOf(wxRichTextObjectList::compatibility_iterator node) {
  return node ? wxDynamicCast(node->GetData(), wxRichTextParagraph) : nullptr;
}

bool isLive(const ZtRichTextCtrl* editor) {
  const auto& editors = ZtRichTextCtrl::allEditors();
  return std::find(editors.begin(), editors.end(), editor) != editors.end();
}

// Tells what watches the text for edits (the search marks, the paragraph numbers) that
// the text changed wholesale.
void announceReset(ZtRichTextCtrl& editor) {
  wxRichTextEvent reset(wxEVT_RICHTEXT_BUFFER_RESET, editor.GetId());
  reset.SetEventObject(&editor);
  reset.SetContainer(&editor.GetBuffer());
  editor.GetEventHandler()->ProcessEvent(reset);
}

// Replaces, in a copy of a paragraph (its runs still numbered as in the text), the
// `length` characters at each of `positions` (descending, so that every edit lies behind
// the ones still to come and their ranges stay valid). False when one does not lie in
// text runs.
bool replaceInParagraph(wxRichTextParagraph& paragraph, const std::vector<long>& positions,
                        long length, const wxString& replacement) {
  struct Run {
    long start, end;  // inclusive
    wxRichTextPlainText* text;
  };
  std::vector<Run> runs;
  for (auto node = paragraph.GetChildren().GetFirst(); node; node = node->GetNext()) {
    wxRichTextObject* object = node->GetData();
    runs.push_back({object->GetRange().GetStart(), object->GetRange().GetEnd(),
                    wxDynamicCast(object, wxRichTextPlainText)});
  }
  struct Cover {
    size_t head, tail;
  };
  std::vector<Cover> covers;
  for (long from : positions) {
    const long to = from + length - 1;
    auto after = std::upper_bound(runs.begin(), runs.end(), from,
                                  [](long value, const Run& run) { return value < run.start; });
    if (after == runs.begin()) return false;
    Cover cover{static_cast<size_t>(after - runs.begin()) - 1, 0};
    if (runs[cover.head].end < from) return false;
    for (cover.tail = cover.head; runs[cover.tail].end < to; ++cover.tail) {
      if (!runs[cover.tail].text || cover.tail + 1 == runs.size()) return false;
    }
    if (!runs[cover.tail].text) return false;
    covers.push_back(cover);
  }
  std::vector<wxRichTextObject*> emptied;
  for (size_t i = 0; i < positions.size(); ++i) {
    const long from = positions[i];
    const long to = from + length - 1;
    const Cover& cover = covers[i];
    for (size_t k = cover.tail; k > cover.head; --k) {
      wxString text = runs[k].text->GetText();
      text.erase(0, static_cast<size_t>(std::min(runs[k].end, to) - runs[k].start + 1));
      runs[k].text->SetText(text);
      if (text.empty()) emptied.push_back(runs[k].text);
    }
    wxRichTextPlainText* head = runs[cover.head].text;
    wxString text = head->GetText();
    text.replace(static_cast<size_t>(from - runs[cover.head].start),
                 static_cast<size_t>(std::min(runs[cover.head].end, to) - from + 1), replacement);
    head->SetText(text);
    if (text.empty()) emptied.push_back(head);
  }
  // A run an occurrence emptied goes; the paragraph keeps one, which holds its style.
  for (wxRichTextObject* run : emptied) {
    if (paragraph.GetChildCount() > 1) paragraph.RemoveChild(run, true);
  }
  return true;
}

}  // namespace

ParagraphExchange::ParagraphExchange(ZtRichTextCtrl& editor, const wxString& name,
                                     std::vector<size_t> indexes,
                                     std::vector<wxRichTextParagraph*> replacements,
                                     long caretAfter)
    : wxCommand(true, name),
      editor(&editor),
      indexes(std::move(indexes)),
      held(std::move(replacements)),
      caretAfter(caretAfter) {}

ParagraphExchange::~ParagraphExchange() {
  for (wxRichTextParagraph* paragraph : held) delete paragraph;
}

bool ParagraphExchange::Do() {
  if (caretBefore == -2 && isLive(editor)) caretBefore = editor->GetCaretPosition();
  return exchange(caretAfter);
}

bool ParagraphExchange::Undo() { return exchange(caretBefore); }

bool ParagraphExchange::exchange(long caret) {
  if (!isLive(editor)) return false;
  wxRichTextBuffer& buffer = editor->GetBuffer();
  wxRichTextObjectList& children = buffer.GetChildren();
  editor->SelectNone();
  if (indexes.empty()) {
    // The whole text: the lists of paragraphs change places.
    std::vector<wxRichTextParagraph*> out;
    out.reserve(children.GetCount());
    for (auto node = children.GetFirst(); node; node = node->GetNext())
      out.push_back(paragraphOf(node));
    children.Clear();
    for (wxRichTextParagraph* paragraph : held) {
      paragraph->SetParent(&buffer);
      children.Append(paragraph);
    }
    held = std::move(out);
    buffer.UpdateRanges();
    buffer.Invalidate(wxRICHTEXT_ALL);
    editor->LayoutContent();
  } else {
    std::vector<wxRichTextParagraph*> in;
    in.reserve(held.size());
    size_t index = 0;
    size_t k = 0;
    for (auto node = children.GetFirst(); node && k < indexes.size(); node = node->GetNext(), ++index) {
      if (index != indexes[k]) continue;
      wxRichTextParagraph* out = paragraphOf(node);
      wxRichTextParagraph* paragraph = held[k];
      // Held where the one it replaces was, until the editor lays it out.
      paragraph->SetParent(&buffer);
      paragraph->SetPosition(out->GetPosition());
      paragraph->SetCachedSize(out->GetCachedSize());
      node->SetData(paragraph);
      held[k++] = out;
      in.push_back(paragraph);
    }
    buffer.UpdateRanges();
    editor->layOutExchangedParagraphs(in);
  }
  buffer.Modify(true);
  announceReset(*editor);
  editor->SetCaretPosition(std::clamp(caret, -1L, editor->GetLastPosition()));
  editor->Refresh(false);
  return true;
}

namespace BufferOperations {

bool replaceInRuns(ZtRichTextCtrl& editor, const wxString& name, std::vector<long> positions,
                   long length, const wxString& replacement, long caretAfter) {
  if (positions.empty() || length <= 0 || replacement.find_first_of("\r\n") != wxString::npos)
    return false;
  std::sort(positions.begin(), positions.end(), std::greater<long>());
  // Each changed paragraph is copied with its occurrences replaced, from the last to
  // the first, so that one walk from the end of the text finds them all.
  wxRichTextBuffer& buffer = editor.GetBuffer();
  std::vector<size_t> indexes;
  std::vector<wxRichTextParagraph*> copies;
  auto failed = [&copies] {
    for (wxRichTextParagraph* copy : copies) delete copy;
    return false;
  };
  size_t index = buffer.GetChildCount();
  auto next = positions.begin();
  for (auto node = buffer.GetChildren().GetLast(); node && next != positions.end();
       node = node->GetPrevious()) {
    --index;
    const wxRichTextParagraph* paragraph = paragraphOf(node);
    if (!paragraph) return failed();
    const wxRichTextRange range = paragraph->GetRange();
    if (*next > range.GetEnd()) return failed();
    std::vector<long> here;
    for (; next != positions.end() && *next >= range.GetStart(); ++next) {
      // Within the paragraph's text, never over its end.
      if (*next + length > range.GetEnd()) return failed();
      here.push_back(*next);
    }
    if (here.empty()) continue;
    auto* copy = new wxRichTextParagraph(*paragraph);
    copies.push_back(copy);
    indexes.push_back(index);
    if (!replaceInParagraph(*copy, here, length, replacement)) return failed();
  }
  if (next != positions.end()) return failed();
  std::reverse(indexes.begin(), indexes.end());
  std::reverse(copies.begin(), copies.end());
  return SharedUndoHistory::getInstance().submit(
      new ParagraphExchange(editor, name, std::move(indexes), std::move(copies), caretAfter));
}

void deleteAll(ZtRichTextCtrl& editor, const wxString& name) {
  wxRichTextBuffer& buffer = editor.GetBuffer();
  const wxRichTextParagraph* first = paragraphOf(buffer.GetChildren().GetFirst());
  wxRichTextAttr paragraphStyle = first ? first->GetAttributes() : buffer.GetDefaultStyle();
  wxRichTextAttr characterStyle = paragraphStyle;
  if (first && first->GetChildCount() > 0)
    characterStyle = first->GetChildren().GetFirst()->GetData()->GetAttributes();
  std::vector<wxRichTextParagraph*> empty{
      new wxRichTextParagraph(wxEmptyString, &buffer, &paragraphStyle, &characterStyle)};
  SharedUndoHistory::getInstance().submit(
      new ParagraphExchange(editor, name, {}, std::move(empty), -1));
}

}  // namespace BufferOperations
