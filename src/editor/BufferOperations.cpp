#include "editor/BufferOperations.h"

#include "editor/ParagraphNodes.h"
#include "editor/SharedUndoHistory.h"
#include "editor/ZtRichTextCtrl.h"

#include <algorithm>

namespace {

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

// Reports every STEP paragraphs of `count` how far the walk has come.
class ProgressSteps {
 public:
  ProgressSteps(const BufferOperations::Progress& progress, size_t count)
      : progress(progress), count(std::max<size_t>(1, count)) {}
  void next() {
    if (progress && ++done % STEP == 0) progress(static_cast<int>(done * 1000 / count));
  }

 private:
  static constexpr size_t STEP = 256;
  const BufferOperations::Progress& progress;
  size_t count;
  size_t done = 0;
};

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

// The paragraphs a paste or a deletion at the editor's selection (or caret) touches,
// copied into a buffer of their own with the text's styles: the first and the last
// paragraph of the selection (one paragraph without a selection), the deletion already
// made there, which joins them into one. The paragraphs between go out whole, so the
// copy never holds them. An edit of the copy with the toolkit then costs what the copy
// and the inserted text hold, not what the text holds.
class EditedPiece {
 public:
  explicit EditedPiece(ZtRichTextCtrl& editor) : editor(editor) {
    wxRichTextBuffer& buffer = editor.GetBuffer();
    long from = editor.GetCaretPosition() + 1;
    long to = from - 1;
    if (editor.HasSelection()) {
      const wxRichTextRange selected = editor.GetInternalSelectionRange();
      from = selected.GetStart();
      to = selected.GetEnd();
      // As the toolkit's deletion of the selection: the text's final paragraph end stays.
      if (to == editor.GetLastPosition()) --to;
    }
    // Deleting a paragraph's end joins the next paragraph to it.
    const long lastHeld = std::max(from, to + 1);
    std::vector<const wxRichTextParagraph*> touched;
    size_t index = 0;
    for (auto node = buffer.GetChildren().GetFirst(); node; node = node->GetNext(), ++index) {
      const wxRichTextParagraph* paragraph = paragraphOf(node);
      if (!paragraph) return;
      if (paragraph->GetRange().GetEnd() < from) continue;
      if (touched.empty()) {
        first = index;
        start = paragraph->GetRange().GetStart();
      }
      if (touched.size() < 2) touched.push_back(paragraph);
      else touched.back() = paragraph;
      taken = index - first + 1;
      if (paragraph->GetRange().GetEnd() >= lastHeld) break;
    }
    if (touched.empty()) return;
    ends = first + taken == buffer.GetChildCount();
    alone.SetStyleSheet(buffer.GetStyleSheet());
    alone.SetBasicStyle(buffer.GetBasicStyle());
    if (to >= from) {
      // The toolkit's deletion leaves the style at the caret for what comes next.
      wxRichTextAttr atCaret;
      if (editor.GetStyle(from - 1, atCaret)) editor.SetDefaultStyle(atCaret);
    }
    alone.SetDefaultStyle(buffer.GetDefaultStyle());
    alone.DeleteChildren();
    for (const wxRichTextParagraph* paragraph : touched)
      alone.AppendChild(new wxRichTextParagraph(*paragraph));
    alone.UpdateRanges();
    at = from - start;
    if (to >= from) {
      // The last paragraph's positions follow the first's in the copy.
      const long end = touched.size() == 1 ? to - start
                                           : to - touched.back()->GetRange().GetStart() +
                                                 touched.front()->GetRange().GetLength();
      alone.DeleteRange(wxRichTextRange(at, end));
      alone.UpdateRanges();
    }
  }
  EditedPiece(const EditedPiece&) = delete;
  EditedPiece& operator=(const EditedPiece&) = delete;

  bool found() const { return taken > 0; }
  wxRichTextBuffer& paragraphs() { return alone; }
  // Where the paste goes, in the copy's positions.
  long insertionPoint() const { return at; }
  // The text's position of the copy's start.
  long origin() const { return start; }
  long length() const { return alone.GetOwnRange().GetEnd(); }
  // Whether the copy holds the text's last paragraph.
  bool endsText() const { return ends; }

  // One undo step that puts the copy's paragraphs in place of the ones copied.
  void submit(const wxString& name, long caretAfter) {
    std::vector<ParagraphExchange::Span> spans(1);
    spans[0].index = first;
    spans[0].taken = taken;
    for (auto node = alone.GetChildren().GetFirst(); node; node = node->GetNext())
      spans[0].held.push_back(paragraphOf(node));
    // Numbered from the copy's start, which is the text's when the copy starts it.
    spans[0].numbered = first == 0;
    alone.GetChildren().Clear();  // the paragraphs now belong to the step
    SharedUndoHistory::getInstance().submit(
        new ParagraphExchange(editor, name, std::move(spans), caretAfter));
  }

 private:
  ZtRichTextCtrl& editor;
  wxRichTextBuffer alone;
  size_t first = 0;
  size_t taken = 0;
  long start = 0;
  long at = 0;
  bool ends = false;
};

// Puts `alone` back to the one paragraph it held.
void restore(wxRichTextBuffer& alone, const wxRichTextParagraph& paragraph) {
  alone.DeleteChildren();
  alone.AppendChild(new wxRichTextParagraph(paragraph));
  alone.UpdateRanges();
}

// Whether two paragraphs hold the same runs in the same styles.
bool sameParagraph(const wxRichTextParagraph& a, const wxRichTextParagraph& b) {
  if (!(a.GetAttributes() == b.GetAttributes()) || a.GetChildCount() != b.GetChildCount())
    return false;
  for (auto x = a.GetChildren().GetFirst(), y = b.GetChildren().GetFirst(); x && y;
       x = x->GetNext(), y = y->GetNext()) {
    const wxRichTextObject* one = x->GetData();
    const wxRichTextObject* other = y->GetData();
    if (one->GetClassInfo() != other->GetClassInfo() ||
        !(one->GetAttributes() == other->GetAttributes()))
      return false;
    const auto* text = wxDynamicCast(one, wxRichTextPlainText);
    if (text && text->GetText() != static_cast<const wxRichTextPlainText*>(other)->GetText())
      return false;
  }
  return true;
}

// Inserts plain text at `at` of `alone` (one paragraph) as the toolkit's paste of text
// does: new paragraphs in the style of the one it lands in. The toolkit builds the
// paragraphs that take the first and the last line and one in between; every other line
// becomes a copy of that one with its own text, the same paragraph the toolkit would
// build for it (its build of a megabyte's paragraphs alone took a quarter of a second).
void insertLines(wxRichTextBuffer& alone, long at, const wxString& text,
                 const BufferOperations::Progress& progress) {
  std::vector<wxString> lines;
  for (size_t from = 0;;) {
    const size_t end = text.find('\n', from);
    lines.push_back(text.substr(from, end == wxString::npos ? wxString::npos : end - from));
    if (end == wxString::npos) break;
    from = end + 1;
  }
  const int flags = wxRICHTEXT_INSERT_WITH_PREVIOUS_PARAGRAPH_STYLE;
  if (lines.size() < 4) {
    alone.InsertTextWithUndo(at, text, nullptr, flags);
    alone.UpdateRanges();
    return;
  }
  const wxRichTextParagraph before(*paragraphOf(alone.GetChildren().GetFirst()));
  const wxString sampleLine = "x";
  alone.InsertTextWithUndo(at, lines.front() + "\n" + sampleLine + "\n" + lines.back(), nullptr,
                           flags);
  auto sampleNode = alone.GetChildren().Item(1);
  wxRichTextParagraph* sample = paragraphOf(sampleNode);
  auto* sampleRun = sample && sample->GetChildCount() == 1
                        ? wxDynamicCast(sample->GetChildren().GetFirst()->GetData(), wxRichTextPlainText)
                        : nullptr;
  if (!sampleRun || sampleRun->GetText() != sampleLine) {
    // Not the paragraph expected: the toolkit builds them all.
    restore(alone, before);
    alone.InsertTextWithUndo(at, text, nullptr, flags);
    alone.UpdateRanges();
    return;
  }
  if (progress) progress(200);
  auto behind = sampleNode->GetNext();
  // Building a megabyte's paragraphs takes about a tenth of a second: the windows may
  // paint between pieces of it.
  constexpr size_t LINES_PER_STEP = 1024;
  for (size_t k = 2; k + 1 < lines.size(); ++k) {
    if (progress && k % LINES_PER_STEP == 0) progress(int(200 + 700 * k / lines.size()));
    auto* copy = new wxRichTextParagraph(*sample);
    copy->SetParent(&alone);
    static_cast<wxRichTextPlainText*>(copy->GetChildren().GetFirst()->GetData())->SetText(lines[k]);
    alone.GetChildren().Insert(behind, copy);
  }
  sampleRun->SetText(lines[1]);
  alone.UpdateRanges();
}

// Inserts pasted paragraphs at `at` of `alone` (one paragraph) as the toolkit's insertion
// of them does. That insertion joins the first and the last to the text around them and
// copies the ones between unchanged, so only the first, one between and the last go
// through it; the rest move over as they are, once the one between came out unchanged.
void insertParagraphs(wxRichTextBuffer& alone, long at, wxRichTextBuffer& pasted,
                      const BufferOperations::Progress& progress) {
  wxRichTextObjectList& children = pasted.GetChildren();
  std::vector<wxRichTextObject*> between;
  if (children.GetCount() > 3) {
    auto node = children.Item(2);
    while (node != children.GetLast()) {
      auto next = node->GetNext();
      between.push_back(node->GetData());
      children.Erase(node);
      node = next;
    }
    pasted.UpdateRanges();
  }
  const wxRichTextParagraph before(*paragraphOf(alone.GetChildren().GetFirst()));
  alone.InsertFragment(at, pasted);
  alone.UpdateRanges();
  if (between.empty()) return;
  auto sampleNode = alone.GetChildren().Item(1);
  const wxRichTextParagraph* sample = paragraphOf(sampleNode);
  const auto* original = paragraphOf(children.Item(1));
  if (!sample || !original || !sameParagraph(*sample, *original)) {
    // The toolkit changed the one between: it inserts them all after all.
    restore(alone, before);
    for (wxRichTextObject* paragraph : between)
      children.Insert(children.GetLast(), paragraph);
    pasted.UpdateRanges();
    alone.InsertFragment(at, pasted);
    alone.UpdateRanges();
    return;
  }
  auto behind = sampleNode->GetNext();
  for (wxRichTextObject* paragraph : between) {
    paragraph->SetParent(&alone);
    alone.GetChildren().Insert(behind, paragraph);
  }
  if (progress) progress(600);
  alone.UpdateRanges();
}

}  // namespace

ParagraphExchange::ParagraphExchange(ZtRichTextCtrl& editor, const wxString& name,
                                     std::vector<Span> spans, long caretAfter)
    : wxCommand(true, name), editor(&editor), spans(std::move(spans)), caretAfter(caretAfter) {}

ParagraphExchange::~ParagraphExchange() {
  std::vector<wxRichTextParagraph*> held;
  for (Span& span : spans) held.insert(held.end(), span.held.begin(), span.held.end());
  if (isLive(editor)) {
    editor->freeWhenIdle(std::move(held));
    return;
  }
  for (wxRichTextParagraph* paragraph : held) delete paragraph;
}

bool ParagraphExchange::Do() {
  if (caretBefore == -2 && isLive(editor)) caretBefore = editor->GetCaretPosition();
  return exchange(caretAfter);
}

bool ParagraphExchange::Undo() { return exchange(caretBefore); }

bool ParagraphExchange::exchange(long caret) {
  if (!isLive(editor)) return false;
  // The whole editor is repainted below: the selection's own repaint, which looks up the
  // lines of its ends (a walk over a long text's paragraphs), is not needed.
  editor->GetSelection().Reset();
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
  const Layout outLayout{editor->laidOutWidth(), buffer.GetLeftMargin(), buffer.GetRightMargin(),
                         buffer.GetCachedSize().y};
  const Layout inLayout = heldLayout;
  // The list's nodes and the span's slots change their paragraphs in place: freeing and
  // allocating a node or a slot for each of a long transcript's paragraphs took tens of
  // milliseconds.
  span.taken = span.held.size();
  size_t exchanged = 0;
  auto node = children.GetFirst();
  for (wxRichTextParagraph*& slot : span.held) {
    wxRichTextParagraph* paragraph = slot;
    paragraph->SetParent(&buffer);
    if (node) {
      slot = paragraphOf(node);
      node->SetData(paragraph);
      node = node->GetNext();
      ++exchanged;
    } else {
      children.Append(paragraph);
    }
  }
  span.held.resize(exchanged);  // the paragraphs appended belong to the text now
  while (node) {
    span.held.push_back(paragraphOf(node));
    auto next = node->GetNext();
    children.Erase(node);
    node = next;
  }
  if (span.numbered) {
    // Only the buffer's own range is new.
    const auto last = children.GetLast();
    buffer.SetOwnRange(wxRichTextRange(0, last ? last->GetData()->GetRange().GetEnd() : -1));
  } else {
    buffer.UpdateRanges();
  }
  span.numbered = true;  // as the text numbered them
  heldLayout = outLayout;
  // A text put back with the margins it was laid out for keeps its layout (a long
  // transcript's takes seconds) while the view keeps its width.
  if (inLayout.width > 0 && inLayout.leftMargin == buffer.GetLeftMargin() &&
      inLayout.rightMargin == buffer.GetRightMargin()) {
    editor->adoptLaidOutText(inLayout.width, inLayout.height);
  } else {
    editor->invalidateWholeText();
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
    in.laidOut = span.heldGeneration != 0 && span.heldGeneration == editor->laidOutGeneration();
    std::vector<wxRichTextParagraph*> out;
    unsigned long outGeneration = editor->laidOutGeneration();
    for (size_t k = 0; k < span.taken && node; ++k) {
      wxRichTextParagraph* paragraph = paragraphOf(node);
      in.height += std::max(0, paragraph->GetCachedSize().y);
      if (editor->laidOutGeneration(*paragraph) != outGeneration) outGeneration = 0;
      out.push_back(paragraph);
      in.takenOut.push_back(paragraph);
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
    span.heldGeneration = span.held.empty() ? 0 : outGeneration;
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

bool holdsCharacter(const wxRichTextParagraphLayoutBox& box, wxUniChar character) {
  for (auto node = box.GetChildren().GetFirst(); node; node = node->GetNext()) {
    const wxRichTextParagraph* paragraph = paragraphOf(node);
    if (!paragraph) continue;
    for (auto child = paragraph->GetChildren().GetFirst(); child; child = child->GetNext()) {
      const wxRichTextObject* object = child->GetData();
      const auto* run = object->GetClassInfo() == wxCLASSINFO(wxRichTextPlainText)
                            ? static_cast<const wxRichTextPlainText*>(object)
                            : wxDynamicCast(object, wxRichTextPlainText);
      if (run && run->GetText().find(character) != wxString::npos) return true;
    }
  }
  return false;
}

void forEachParagraphText(
    wxRichTextParagraphLayoutBox& box, long start,
    const std::function<void(wxRichTextParagraph&, const std::wstring&)>& visit,
    const Progress& progress) {
  ProgressSteps steps(progress, box.GetChildCount());
  for (auto node = box.GetChildren().GetFirst(); node; node = node->GetNext()) {
    steps.next();
    auto* paragraph = wxDynamicCast(node->GetData(), wxRichTextParagraph);
    if (paragraph && paragraph->GetRange().GetEnd() >= start)
      visit(*paragraph, searchText(*paragraph, true));
  }
}

SearchRules::ReplacePlan planReplaceAll(wxRichTextBuffer& buffer, const wxString& needle,
                                        bool caseSensitive, long replacementLength, long caret,
                                        const Progress& progress) {
  SearchRules::ReplacePlan plan;
  plan.caret = caret;
  const std::wstring wanted = searchNeedle(needle, caseSensitive);
  if (wanted.empty()) return plan;
  const long needleLength = static_cast<long>(wanted.size());
  long before = 0;
  ProgressSteps steps(progress, buffer.GetChildCount());
  // An occurrence never reaches a paragraph's end, so none can overlap one in the next
  // paragraph: each paragraph's plan, from the last, is the plan of the whole text.
  for (auto node = buffer.GetChildren().GetLast(); node; node = node->GetPrevious()) {
    steps.next();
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
                   long length, const wxString& replacement, long caretAfter,
                   const Progress& progress) {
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
  ProgressSteps steps(progress, index);
  auto next = positions.begin();
  for (auto node = buffer.GetChildren().GetLast(); node && next != positions.end();
       node = node->GetPrevious()) {
    --index;
    steps.next();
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
  // The copies are done; the exchange, which cannot be cut, comes next.
  if (progress) progress(1000);
  return SharedUndoHistory::getInstance().submit(
      new ParagraphExchange(editor, name, std::move(spans), caretAfter));
}

void copyFragment(wxRichTextParagraphLayoutBox& box, const wxRichTextRange& range,
                  wxRichTextParagraphLayoutBox& fragment, const Progress& progress) {
  // The toolkit copies the paragraphs the range reaches and cuts the first and the last
  // down to it; the ones between stay whole. Here it copies the first and the last alone,
  // and the ones between go in as copies.
  wxRichTextObjectList::compatibility_iterator firstNode, lastNode;
  size_t count = 0;
  for (auto node = box.GetChildren().GetFirst(); node; node = node->GetNext()) {
    if (!paragraphOf(node)) {
      count = 0;  // something else than paragraphs: the toolkit copies it all
      break;
    }
    if (node->GetData()->GetRange().IsOutside(range)) {
      if (firstNode) break;
      continue;
    }
    if (!firstNode) firstNode = node;
    lastNode = node;
    ++count;
  }
  if (count < 3) {
    box.CopyFragment(range, fragment);
    return;
  }
  const wxRichTextParagraph& first = *paragraphOf(firstNode);
  const wxRichTextParagraph& last = *paragraphOf(lastNode);
  wxRichTextParagraphLayoutBox ends;
  ends.DeleteChildren();
  ends.AppendChild(new wxRichTextParagraph(first));
  ends.AppendChild(new wxRichTextParagraph(last));
  ends.UpdateRanges();
  const long lastStart = first.GetRange().GetLength();
  ends.CopyFragment(wxRichTextRange(range.GetStart() - first.GetRange().GetStart(),
                                    range.GetEnd() - last.GetRange().GetStart() + lastStart),
                    fragment);
  if (fragment.GetChildCount() != 2) {
    // Not as expected: the toolkit copies it all after all.
    fragment.DeleteChildren();
    box.CopyFragment(range, fragment);
    return;
  }
  wxRichTextObjectList& copied = fragment.GetChildren();
  const auto behind = copied.GetLast();
  ProgressSteps steps(progress, count);
  for (auto node = firstNode->GetNext(); node != lastNode; node = node->GetNext()) {
    steps.next();
    wxRichTextObject* copy = node->GetData()->Clone();
    copy->SetParent(&fragment);
    copied.Insert(behind, copy);
  }
  fragment.UpdateRanges();
}

wxString textOf(const wxRichTextParagraphLayoutBox& box, const wxRichTextRange& range,
                const Progress& progress) {
  // As the toolkit reads it: each paragraph's part, and a line end after each paragraph
  // read to its end but the text's last.
  wxString text;
  text.reserve(static_cast<size_t>(std::max(0L, range.GetLength())));
  ProgressSteps steps(progress, box.GetChildCount());
  for (auto node = box.GetChildren().GetFirst(); node; node = node->GetNext()) {
    steps.next();
    const wxRichTextObject* child = node->GetData();
    if (child->GetRange().IsOutside(range)) continue;
    wxRichTextRange part = range;
    part.LimitTo(child->GetRange());
    text += child->GetTextForRange(part);
    if (part.GetEnd() == child->GetRange().GetEnd() && node->GetNext()) text += '\n';
  }
  return text;
}

void renumberFrom(wxRichTextParagraphLayoutBox& box,
                  wxRichTextObjectList::compatibility_iterator node) {
  long end = node->GetData()->GetRange().GetStart() - 1;
  for (; node; node = node->GetNext()) node->GetData()->CalculateRange(end + 1, end);
  box.SetOwnRange(wxRichTextRange(0, end));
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

void pasteText(ZtRichTextCtrl& editor, const wxString& name, const wxString& text,
               const Progress& progress) {
  EditedPiece piece(editor);
  if (!piece.found()) return;
  const long lengthBefore = piece.length();
  const long at = piece.insertionPoint();
  if (progress) progress(100);
  insertLines(piece.paragraphs(), at, text, progress);
  if (progress) progress(1000);
  piece.submit(name, piece.origin() + at - 1 + piece.length() - lengthBefore);
}

void pasteParagraphs(ZtRichTextCtrl& editor, const wxString& name, wxRichTextBuffer& pasted,
                     const Progress& progress) {
  EditedPiece piece(editor);
  if (!piece.found()) return;
  if (progress) progress(100);
  pasted.UpdateRanges();
  if (progress) progress(300);
  // Where the toolkit's insertion leaves the caret: behind the pasted text, but before a
  // pasted paragraph end that closes it.
  long caretAfter = piece.origin() + piece.insertionPoint() + pasted.GetOwnRange().GetLength() - 1;
  const auto last = pasted.GetChildren().GetLast();
  if (pasted.GetPartialParagraph() ||
      (pasted.GetChildCount() > 1 && last && last->GetData()->GetRange().GetLength() == 1))
    --caretAfter;
  insertParagraphs(piece.paragraphs(), piece.insertionPoint(), pasted, progress);
  if (piece.endsText()) caretAfter = std::min(caretAfter, piece.origin() + piece.length() - 1);
  if (progress) progress(1000);
  piece.submit(name, caretAfter);
}

void deleteSelection(ZtRichTextCtrl& editor, const wxString& name) {
  EditedPiece piece(editor);
  if (piece.found()) piece.submit(name, piece.origin() + piece.insertionPoint() - 1);
}

}  // namespace BufferOperations
