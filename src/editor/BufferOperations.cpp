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

}  // namespace

bool BufferOperations::replaceInParagraph(wxRichTextParagraph& paragraph,
                                          const std::vector<long>& positions, long length,
                                          const wxString& replacement) {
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

namespace {

// The paragraph's text as the search reads it (its positions from the paragraph's start;
// an object that is not text reads as U+FFFC), folded unless the search heeds case.
std::wstring searchText(const wxRichTextParagraph& paragraph, bool caseSensitive) {
  const long start = paragraph.GetRange().GetStart();
  std::wstring text(static_cast<size_t>(std::max(0L, paragraph.GetRange().GetLength() - 1)), L'\uFFFC');
  for (auto node = paragraph.GetChildren().GetFirst(); node; node = node->GetNext()) {
    const auto* run = wxDynamicCast(node->GetData(), wxRichTextPlainText);
    if (!run) continue;
    const std::wstring runText = run->GetText().ToStdWstring();
    const size_t at = static_cast<size_t>(std::max(0L, run->GetRange().GetStart() - start));
    if (at < text.size()) text.replace(at, std::min(runText.size(), text.size() - at), runText);
  }
  return caseSensitive ? text : SearchRules::fold(text);
}

std::wstring searchNeedle(const wxString& needle, bool caseSensitive) {
  const std::wstring wide = needle.ToStdWstring();
  return caseSensitive ? wide : SearchRules::fold(wide);
}

}  // namespace

ParagraphExchange::ParagraphExchange(ZtRichTextCtrl& editor, const wxString& name,
                                     std::vector<Span> spans, long caretAfter)
    : wxCommand(true, name), editor(&editor), spans(std::move(spans)), caretAfter(caretAfter) {}

ParagraphExchange::~ParagraphExchange() {
  for (Span& span : spans)
    for (wxRichTextParagraph* paragraph : span.held) delete paragraph;
}

bool ParagraphExchange::Do() {
  if (caretBefore == -2 && isLive(editor)) caretBefore = editor->GetCaretPosition();
  return exchange(caretAfter);
}

bool ParagraphExchange::Undo() { return exchange(caretBefore); }

bool ParagraphExchange::exchange(long caret) {
  if (!isLive(editor)) return false;
  editor->SelectNone();
  const wxRichTextBuffer& buffer = editor->GetBuffer();
  if (spans.size() == 1 && spans[0].index == 0 && spans[0].taken == buffer.GetChildCount())
    exchangeWholeText();
  else
    exchangeSpans();
  editor->GetBuffer().Modify(true);
  announceReset(*editor);
  editor->SetCaretPosition(std::clamp(caret, -1L, editor->GetLastPosition()));
  editor->Refresh(false);
  return true;
}

void ParagraphExchange::exchangeWholeText() {
  // The lists of paragraphs change places.
  wxRichTextBuffer& buffer = editor->GetBuffer();
  wxRichTextObjectList& children = buffer.GetChildren();
  Span& span = spans[0];
  std::vector<wxRichTextParagraph*> out;
  out.reserve(children.GetCount());
  for (auto node = children.GetFirst(); node; node = node->GetNext())
    out.push_back(paragraphOf(node));
  const Layout outLayout{editor->laidOutWidth(), buffer.GetLeftMargin(), buffer.GetRightMargin(),
                         buffer.GetCachedSize().y};
  const Layout inLayout = heldLayout;
  children.Clear();
  for (wxRichTextParagraph* paragraph : span.held) {
    paragraph->SetParent(&buffer);
    children.Append(paragraph);
  }
  span.taken = span.held.size();
  span.held = std::move(out);
  heldLayout = outLayout;
  buffer.UpdateRanges();
  // A text put back with the margins it was laid out for keeps its layout (a long
  // transcript's takes seconds) while the view keeps its width.
  if (inLayout.width > 0 && inLayout.leftMargin == buffer.GetLeftMargin() &&
      inLayout.rightMargin == buffer.GetRightMargin()) {
    editor->adoptLaidOutText(inLayout.width, inLayout.height);
  } else {
    buffer.Invalidate(wxRICHTEXT_ALL);
    editor->LayoutContent();
  }
}

void ParagraphExchange::exchangeSpans() {
  wxRichTextBuffer& buffer = editor->GetBuffer();
  wxRichTextObjectList& children = buffer.GetChildren();
  std::vector<ZtRichTextCtrl::ExchangedParagraphs> laidOut;
  laidOut.reserve(spans.size());
  // One walk: each span's index moves by what the spans before it added or removed.
  long shift = 0;
  size_t index = 0;
  auto node = children.GetFirst();
  for (Span& span : spans) {
    const size_t at = static_cast<size_t>(static_cast<long>(span.index) + shift);
    for (; node && index < at; node = node->GetNext()) ++index;
    const wxRichTextObject* below = node ? node->GetData() : nullptr;
    ZtRichTextCtrl::ExchangedParagraphs in;
    in.top = below ? below->GetPosition().y
                   : buffer.GetCachedSize().y - buffer.GetBottomMargin();
    std::vector<wxRichTextParagraph*> out;
    for (size_t k = 0; k < span.taken && node; ++k) {
      wxRichTextParagraph* paragraph = paragraphOf(node);
      in.height += std::max(0, paragraph->GetCachedSize().y);
      out.push_back(paragraph);
      auto next = node->GetNext();
      children.Erase(node);
      node = next;
    }
    for (wxRichTextParagraph* paragraph : span.held) {
      paragraph->SetParent(&buffer);
      if (node)
        children.Insert(node, paragraph);
      else
        children.Append(paragraph);
      ++index;
    }
    in.paragraphs = std::move(span.held);
    shift += static_cast<long>(in.paragraphs.size()) - static_cast<long>(span.taken);
    span.index = at;
    span.taken = in.paragraphs.size();
    span.held = std::move(out);
    laidOut.push_back(std::move(in));
  }
  buffer.UpdateRanges();
  editor->layOutExchangedParagraphs(laidOut);
}

namespace BufferOperations {

long find(wxRichTextBuffer& buffer, const wxString& needle, bool caseSensitive, long start,
          int direction) {
  const std::wstring wanted = searchNeedle(needle, caseSensitive);
  const wxRichTextObjectList& children = buffer.GetChildren();
  if (wanted.empty()) {
    // Found at once, as SearchRules::find has it.
    const long length = buffer.GetOwnRange().GetEnd();
    return direction >= 0 ? 0 : start < 0 || start > length ? length : start;
  }
  // In one paragraph: the first occurrence at or after `from` (forwards), the last at or
  // before it (backwards); -1 without.
  auto findIn = [&](const wxRichTextParagraph& paragraph, long from) -> long {
    const long origin = paragraph.GetRange().GetStart();
    const std::wstring text = searchText(paragraph, caseSensitive);
    const size_t at = direction >= 0 ? text.find(wanted, static_cast<size_t>(std::max(0L, from - origin)))
                      : from < origin ? std::wstring::npos
                                      : text.rfind(wanted, static_cast<size_t>(from - origin));
    return at == std::wstring::npos ? -1 : origin + static_cast<long>(at);
  };
  if (direction >= 0) {
    start = std::max(0L, start);
    // From the paragraph that holds `start` to the end, then once from the text's start.
    for (int round = 0; round < 2; ++round) {
      for (auto node = children.GetFirst(); node; node = node->GetNext()) {
        const wxRichTextParagraph* paragraph = paragraphOf(node);
        if (!paragraph || (round == 0 && paragraph->GetRange().GetEnd() < start)) continue;
        const long found = findIn(*paragraph, round == 0 ? start : 0);
        if (found >= 0) return found;
      }
    }
    return -1;
  }
  // Backwards from the paragraph that holds `start` (-1: the end), then once from the end.
  for (int round = 0; round < 2; ++round) {
    const bool fromEnd = round == 1 || start < 0;
    for (auto node = children.GetLast(); node; node = node->GetPrevious()) {
      const wxRichTextParagraph* paragraph = paragraphOf(node);
      if (!paragraph || (!fromEnd && paragraph->GetRange().GetStart() > start)) continue;
      const long found = findIn(*paragraph, fromEnd ? paragraph->GetRange().GetEnd() : start);
      if (found >= 0) return found;
    }
    if (start < 0) break;
  }
  return -1;
}

SearchRules::ReplacePlan planReplaceAll(wxRichTextBuffer& buffer, const wxString& needle,
                                        bool caseSensitive, long replacementLength, long caret) {
  SearchRules::ReplacePlan plan;
  plan.caret = caret;
  const std::wstring wanted = searchNeedle(needle, caseSensitive);
  if (wanted.empty()) return plan;
  const long needleLength = static_cast<long>(wanted.size());
  long before = 0;
  // An occurrence never reaches a paragraph's end, so none can overlap one in the next
  // paragraph: each paragraph's plan, from the last, is the plan of the whole text.
  for (auto node = buffer.GetChildren().GetLast(); node; node = node->GetPrevious()) {
    const wxRichTextParagraph* paragraph = paragraphOf(node);
    if (!paragraph) continue;
    const long origin = paragraph->GetRange().GetStart();
    const SearchRules::ReplacePlan here = SearchRules::planReplaceAll(
        searchText(*paragraph, caseSensitive), wanted, replacementLength, -1);
    for (long position : here.positions) {
      plan.positions.push_back(origin + position);
      if (origin + position + needleLength <= caret + 1) ++before;
    }
  }
  plan.caret = std::max(-1L, caret + before * (replacementLength - needleLength));
  return plan;
}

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
    if (!BufferOperations::replaceInParagraph(*copy, here, length, replacement)) return failed();
  }
  if (next != positions.end()) return failed();
  std::vector<ParagraphExchange::Span> spans(indexes.size());
  for (size_t k = 0; k < indexes.size(); ++k) {
    const size_t from = indexes.size() - 1 - k;  // gathered from the last to the first
    spans[k].index = indexes[from];
    spans[k].taken = 1;
    spans[k].held = {copies[from]};
  }
  return SharedUndoHistory::getInstance().submit(
      new ParagraphExchange(editor, name, std::move(spans), caretAfter));
}

void deleteAll(ZtRichTextCtrl& editor, const wxString& name) {
  wxRichTextBuffer& buffer = editor.GetBuffer();
  const wxRichTextParagraph* first = paragraphOf(buffer.GetChildren().GetFirst());
  wxRichTextAttr paragraphStyle = first ? first->GetAttributes() : buffer.GetDefaultStyle();
  wxRichTextAttr characterStyle = paragraphStyle;
  if (first && first->GetChildCount() > 0)
    characterStyle = first->GetChildren().GetFirst()->GetData()->GetAttributes();
  std::vector<ParagraphExchange::Span> whole(1);
  whole[0].taken = buffer.GetChildCount();
  whole[0].held = {new wxRichTextParagraph(wxEmptyString, &buffer, &paragraphStyle, &characterStyle)};
  SharedUndoHistory::getInstance().submit(
      new ParagraphExchange(editor, name, std::move(whole), -1));
}

void insertText(ZtRichTextCtrl& editor, const wxString& name, const wxString& text) {
  wxRichTextBuffer& buffer = editor.GetBuffer();
  const long position = editor.GetCaretPosition() + 1;
  size_t index = 0;
  const wxRichTextParagraph* paragraph = nullptr;
  for (auto node = buffer.GetChildren().GetFirst(); node; node = node->GetNext(), ++index) {
    paragraph = paragraphOf(node);
    if (paragraph && paragraph->GetRange().GetEnd() >= position) break;
  }
  if (!paragraph) return;
  const long origin = paragraph->GetRange().GetStart();
  // The paragraph alone in a buffer of the same styles.
  wxRichTextBuffer alone;
  alone.SetStyleSheet(buffer.GetStyleSheet());
  alone.SetBasicStyle(buffer.GetBasicStyle());
  alone.SetDefaultStyle(buffer.GetDefaultStyle());
  alone.DeleteChildren();
  alone.AppendChild(new wxRichTextParagraph(*paragraph));
  alone.UpdateRanges();
  const long lengthBefore = alone.GetOwnRange().GetEnd();
  alone.InsertTextWithUndo(position - origin, text, nullptr,
                           wxRICHTEXT_INSERT_WITH_PREVIOUS_PARAGRAPH_STYLE);
  alone.UpdateRanges();
  const long inserted = alone.GetOwnRange().GetEnd() - lengthBefore;
  std::vector<ParagraphExchange::Span> spans(1);
  spans[0].index = index;
  spans[0].taken = 1;
  for (auto node = alone.GetChildren().GetFirst(); node; node = node->GetNext())
    spans[0].held.push_back(paragraphOf(node));
  alone.GetChildren().Clear();  // the paragraphs now belong to the step
  SharedUndoHistory::getInstance().submit(
      new ParagraphExchange(editor, name, std::move(spans), position - 1 + inserted));
}

}  // namespace BufferOperations
