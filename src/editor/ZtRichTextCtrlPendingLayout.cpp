// Laying out a long text a slice at a time. The toolkit lays out every paragraph of a
// long transcript in one go (after a load, a zoom, a resize), which keeps the window from
// painting and taking keys for seconds per megabyte. Here the paragraphs not laid out yet
// get one estimated line each, of the height their length suggests, so that the toolkit's
// own layout of an edit moves them like laid-out ones instead of laying them all out;
// what the view shows, what the caret goes to and then slices of about 30 ms from the
// idle handler replace the estimates by the real layout.
#include "editor/ZtRichTextCtrl.h"

#include "editor/DeferredLayout.h"
#include "editor/ParagraphNodes.h"

#include "controls/ScrollBar.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace {

// Gives a paragraph one line over its whole text, of the estimated height.
void placeEstimate(wxRichTextParagraph& paragraph, const wxPoint& at, int width, int height) {
  // The first line object is reused: freeing and allocating one per paragraph would churn
  // the heap on every restart of a long text's layout.
  wxRichTextLine* line = paragraph.AllocateLine(0);
  paragraph.ClearUnusedLines(1);
  line->SetRange(0, std::max(0L, paragraph.GetRange().GetLength() - 1));
  line->SetPosition(wxPoint(0, 0));
  line->SetSize(wxSize(width, height));
  line->SetDescent(0);
  paragraph.SetPosition(at);
  paragraph.SetCachedSize(wxSize(width, height));
  paragraph.SetMinSize(wxSize(0, height));
  paragraph.SetMaxSize(wxSize(width, height));
}

// Marks a box as laid out. Only the box's own layout clears its invalid range: an
// Invalidate with an empty range leaves "everything invalid" as it is, and the next paint
// would lay the whole text out.
struct InvalidRangeAccess : wxRichTextParagraphLayoutBox {
  static void markLaidOut(wxRichTextParagraphLayoutBox& box) {
    box.*(&InvalidRangeAccess::m_invalidRange) = wxRICHTEXT_NONE;
  }
  static void widen(wxRichTextParagraphLayoutBox& box, const wxRichTextRange& range) {
    (box.*(&InvalidRangeAccess::DoInvalidate))(range);
  }
};

// What tells paragraphs apart in the height their box adds to their lines. A text's
// paragraphs differ there: those read from the program's RTF keep margins above and below
// that typed or pasted ones lack, so a sample of the one kind put the other a few pixels
// off per paragraph, which every slice then pushed on through the estimates below it.
LayoutSlicing::BoxKey boxKeyOf(const wxRichTextParagraph& paragraph) {
  const wxRichTextAttr& attr = paragraph.GetAttributes();
  const wxTextBoxAttr& box = attr.GetTextBoxAttr();
  LayoutSlicing::BoxKey key{};
  std::size_t i = 0;
  for (const wxTextAttrDimension* side :
       {&box.GetMargins().GetTop(), &box.GetMargins().GetBottom(), &box.GetPadding().GetTop(),
        &box.GetPadding().GetBottom(), &box.GetBorder().GetTop().GetWidth(),
        &box.GetBorder().GetBottom().GetWidth()}) {
    key[i++] = side->GetValue();
    key[i++] = int(side->GetFlags());
  }
  key[i++] = attr.HasParagraphSpacingBefore() ? attr.GetParagraphSpacingBefore() : -1;
  key[i++] = attr.HasParagraphSpacingAfter() ? attr.GetParagraphSpacingAfter() : -1;
  return key;
}

int linesHeight(const wxRichTextParagraph& paragraph) {
  int height = 0;
  for (const wxRichTextLine* line : paragraph.GetLines()) height += line->GetSize().y;
  return height;
}

// Paragraphs sampled for the estimate; a few screens are plenty.
constexpr int SAMPLE_PARAGRAPHS = 400;
// Paragraphs from the view's top sampled before the estimates of those above it.
constexpr int VIEW_SAMPLE_PARAGRAPHS = 40;

}  // namespace

bool ZtRichTextCtrl::isLongText() const {
  return GetBuffer().GetOwnRange().GetEnd() > GetDelayedLayoutThreshold();
}

wxRect ZtRichTextCtrl::viewedArea() const {
  const wxSize client = GetClientSize();
  const wxPoint top = GetUnscaledPoint(GetLogicalPoint(wxPoint(0, 0)));
  const wxSize size = GetUnscaledSize(client);
  return wxRect(top, wxSize(std::max(size.x, 10), std::max(size.y, 10)));
}

void ZtRichTextCtrl::startPendingLayout(long keepPosition, int keepOffset) {
  wxRichTextBuffer& buffer = GetBuffer();
  textWidths.newGeneration();
  layoutPpi = wxSize();
  ++layoutGeneration;
  sliceStart = SliceStart{};
  estimatedParagraphs.clear();
  estimatedParagraphs.reserve(buffer.GetChildCount());
  const wxRect view = viewedArea();
  layoutWidth = view.width;
  const int width = std::max(10, view.width - buffer.GetLeftMargin() - buffer.GetRightMargin());
  const int charWidth = std::max(1, GetCharWidth());
  layoutSlicing.setFallback(GetCharHeight(), double(width) / charWidth);

  // What the user sees is laid out in the same walk that estimates the rest (each walk over
  // a long text's paragraphs costs tens of milliseconds): from about a screen above the
  // line that is to stay at the top, or else from where the view stands, three screens.
  const wxRichTextParagraph* firstShown = nullptr;
  const wxRichTextParagraph* kept = nullptr;
  wxRichTextObjectList::compatibility_iterator keptNode;
  if (keepPosition > 0) {
    auto node = keptNode = paragraphNodeAt(keepPosition);
    kept = paragraphOf(node);
    for (int above = 0; node && node->GetPrevious() && above < view.height;) {
      node = node->GetPrevious();
      if (wxRichTextParagraph* paragraph = paragraphOf(node)) above += estimatedHeightOf(*paragraph);
    }
    firstShown = paragraphOf(node);
  }
  // The screen above was measured by the last layout's sample (a zoom step or a new width
  // off, far nearer than the font's own line); this layout's sample starts now.
  layoutSlicing.clearSamples();
  layoutSamples = 0;
  if (kept && keptNode->GetPrevious()) {
    // The paragraphs above the view are estimated before the walk reaches the view: they
    // take their sample from the view's first paragraphs, laid out here ahead (and again
    // in the walk, from the widths measured now). The font's own line, which they took
    // before, made them far too short after a zoom step: each slice then pushed the
    // difference on through all the estimates the slices before it had squeezed.
    withParagraphLayout([&](const ParagraphLayout& layOut) {
      int sampled = 0;
      for (auto node = keptNode; node && sampled < VIEW_SAMPLE_PARAGRAPHS; node = node->GetNext()) {
        if (wxRichTextParagraph* paragraph = paragraphOf(node)) {
          layOut(*paragraph, paragraph->GetPosition().y);
          ++sampled;
        }
      }
    });
  }
  wxPoint at(buffer.GetLeftMargin(), buffer.GetTopMargin());
  int shownHeight = -1;  // laid out so far; -1 before the part shown
  // Laid out from the line kept at the top on; -1 before it. The screen above it was
  // found by estimates, which a new zoom or font can make far too small: the view below
  // the kept line is laid out whatever the part above it took.
  int belowKept = kept ? -1 : 0;
  withParagraphLayout([&](const ParagraphLayout& layOut) {
    for (auto node = buffer.GetChildren().GetFirst(); node; node = node->GetNext()) {
      wxRichTextParagraph* paragraph = paragraphOf(node);
      if (!paragraph) continue;
      const std::optional<int> box = layoutSlicing.boxHeight(boxKeyOf(*paragraph));
      const int height = layoutSlicing.estimatedHeight(paragraph->GetRange().GetLength(), box.value_or(0));
      if (shownHeight < 0 && (firstShown ? paragraph == firstShown : at.y + height > view.y))
        shownHeight = 0;
      if (paragraph == kept) belowKept = 0;
      if (shownHeight >= 0 && (shownHeight < 3 * view.height || belowKept < 2 * view.height)) {
        const int laidOut = layOut(*paragraph, at.y);
        shownHeight += laidOut;
        if (belowKept >= 0) belowKept += laidOut;
        at.y += laidOut;
        continue;
      }
      if (!box) {
        // The first paragraph of its kind is laid out, which tells what its box adds.
        at.y += layOut(*paragraph, at.y);
        continue;
      }
      placeEstimate(*paragraph, at, width, height);
      estimatedParagraphs.insert(paragraph);
      at.y += height;
    }
  });
  buffer.SetCachedSize(wxSize(width, at.y + buffer.GetBottomMargin()));
  InvalidRangeAccess::markLaidOut(buffer);
  if (!IsFrozen()) SetupScrollbars();
  if (keepPosition > 0) scrollToLogicalPos(int(keepPosition), keepOffset);
  // The helper threads start on the first slices' runs now, not when the first slice
  // comes: at a new zoom scale none of its widths is known yet.
  measureAhead();
}

void ZtRichTextCtrl::withParagraphLayout(const std::function<void(const ParagraphLayout&)>& body) {
  // As the toolkit's layout of the whole box sets up each of its paragraphs' layouts.
  wxRichTextBuffer& buffer = GetBuffer();
  wxRect available(GetUnscaledSize(GetClientSize()));
  available.width = std::max(available.width, 10);
  available.height = std::max(available.height, 10);
  withLayoutContext([&](wxDC& dc, wxRichTextDrawingContext& context) {
    wxRichTextAttr attr(buffer.GetAttributes());
    buffer.AdjustAttributes(attr, context);
    attr.GetTextBoxAttr().GetWidth().SetValue(available.GetWidth(), wxTEXT_ATTR_UNITS_PIXELS);
    wxRect space = buffer.GetAvailableContentArea(dc, context, available);
    // The paragraphs' layout asks the box for the floating objects beside them; a
    // transcript holds none, so the collection stops at the first paragraph.
    buffer.UpdateFloatingObjects(space, buffer.GetChildren().GetFirst()->GetData());
    body([&](wxRichTextParagraph& paragraph, int y) {
      space.y = y;
      paragraph.LayoutToBestSize(dc, context, &buffer, attr, paragraph.GetAttributes(), space,
                                 available, wxRICHTEXT_FIXED_WIDTH | wxRICHTEXT_VARIABLE_HEIGHT);
      estimatedParagraphs.erase(&paragraph);
      const int height = paragraph.GetCachedSize().y;
      const int lines = linesHeight(paragraph);
      layoutSlicing.learnBox(boxKeyOf(paragraph), height - lines);
      if (layoutSamples < SAMPLE_PARAGRAPHS) {
        ++layoutSamples;
        const auto& wrapped = paragraph.GetLines();
        const long lastLineStart = wrapped.empty() ? paragraph.GetRange().GetStart()
                                                   : wrapped.back()->GetAbsoluteRange().GetStart();
        layoutSlicing.addSample(paragraph.GetRange().GetLength(), lastLineStart - paragraph.GetRange().GetStart(),
                                int(wrapped.size()), lines);
      }
      return height;
    });
  });
}

int ZtRichTextCtrl::estimatedHeightOf(wxRichTextParagraph& paragraph) {
  const LayoutSlicing::BoxKey key = boxKeyOf(paragraph);
  if (!layoutSlicing.boxHeight(key))
    withParagraphLayout([&](const ParagraphLayout& layOut) { layOut(paragraph, paragraph.GetPosition().y); });
  return layoutSlicing.estimatedHeight(paragraph.GetRange().GetLength(), layoutSlicing.boxHeight(key).value_or(0));
}

bool ZtRichTextCtrl::layOutEstimatedIn(int top, int bottom) {
  bool changed = false;
  // Laying out changes the heights, so what lies in the area can change: again until the
  // area holds no estimate (a few rounds at most).
  // The area is found from the nearer end of the text: every paint asks.
  const wxRichTextObjectList& children = GetBuffer().GetChildren();
  for (int round = 0; round < 8 && !estimatedParagraphs.empty(); ++round) {
    wxRichTextObjectList::compatibility_iterator first;
    wxRichTextParagraph* last = nullptr;
    if (top > GetBuffer().GetCachedSize().y / 2) {
      for (auto node = children.GetLast(); node; node = node->GetPrevious()) {
        wxRichTextParagraph* paragraph = paragraphOf(node);
        if (!paragraph) continue;
        const int y = paragraph->GetPosition().y;
        if (y + paragraph->GetCachedSize().y < top) break;
        if (y > bottom) continue;
        if (estimatedParagraphs.count(paragraph)) {
          if (!last) last = paragraph;
          first = node;
        }
      }
    } else {
      for (auto node = children.GetFirst(); node; node = node->GetNext()) {
        wxRichTextParagraph* paragraph = paragraphOf(node);
        if (!paragraph) continue;
        const int y = paragraph->GetPosition().y;
        if (y > bottom) break;
        if (y + paragraph->GetCachedSize().y < top) continue;
        if (estimatedParagraphs.count(paragraph)) {
          if (!first) first = node;
          last = paragraph;
        }
      }
    }
    if (!first) break;
    layOutEstimates(first, last);
    changed = true;
  }
  return changed;
}

bool ZtRichTextCtrl::layOutEstimatedAt(long position) {
  if (estimatedParagraphs.empty()) return false;
  // As the toolkit's GetParagraphAtPosition(position, true), from the nearer end.
  wxRichTextParagraph* paragraph = paragraphAt(position + 1);
  if (!paragraph || !estimatedParagraphs.count(paragraph)) return false;
  const int height = viewedArea().height;
  const int y = paragraph->GetPosition().y;
  return layOutEstimatedIn(y - height, y + 2 * height);
}

int ZtRichTextCtrl::layOutParagraphs(wxRichTextObjectList::compatibility_iterator firstNode,
                                     const wxRichTextParagraph* last, bool estimatesOnly,
                                     int watchedY, int* watchedShift) {
  // Laid out here one by one, as the toolkit's layout of the whole box does, but without
  // its walk over every paragraph and text run behind them (to invalidate and to move):
  // that walk alone would cost a slice of a long transcript tens of milliseconds.
  wxRichTextBuffer& buffer = GetBuffer();
  wxRichTextParagraph* first = paragraphOf(firstNode);
  auto lastNode = firstNode;
  while (lastNode && lastNode->GetData() != last) lastNode = lastNode->GetNext();
  if (!first || !lastNode) return 0;
  if (watchedShift) *watchedShift = 0;
  // The paragraphs' layout marks the whole buffer invalid; nothing else is, when it was
  // clean before.
  const bool wasClean = !buffer.IsDirty();
  int laidOut = 0;
  int end = first->GetPosition().y;
  int oldEnd = end;  // where the last paragraph reached so far ended before
  auto node = firstNode;
  withParagraphLayout([&](const ParagraphLayout& layOut) {
    for (; node; node = node->GetNext()) {
      wxRichTextParagraph* paragraph = paragraphOf(node);
      if (!paragraph) continue;
      oldEnd = paragraph->GetPosition().y + std::max(0, paragraph->GetCachedSize().y);
      if (estimatesOnly && !estimatedParagraphs.count(paragraph)) {
        // Laid out already (between the exchanged paragraphs of a replace, say): it moves.
        if (paragraph->GetPosition().y != end)
          paragraph->Move(wxPoint(paragraph->GetPosition().x, end));
        end += std::max(0, paragraph->GetCachedSize().y);
      } else {
        end += layOut(*paragraph, end);
        ++laidOut;
      }
      // A slice out of time leaves the rest to the next one.
      if (paragraph == last || layoutSlicing.sliceOverdue(LayoutSlicing::Clock::now())) {
        node = node->GetNext();
        break;
      }
    }
  });
  // Where the paragraph below began: an edit has reset the sizes of the paragraphs it
  // touched (and the buffer's), but not the positions of the ones below.
  if (node) oldEnd = node->GetData()->GetPosition().y;
  if (wasClean) InvalidRangeAccess::markLaidOut(buffer);
  // The paragraphs below would all move by the change in height. The nearest estimate
  // below takes it up instead (its top moves, its bottom stays: it is an estimate either
  // way), so that a slice costs what it lays out and not what follows it; only laid-out
  // paragraphs before that estimate move. An estimate keeps at least a pixel and passes
  // on what it cannot take.
  int shift = end - oldEnd;
  bool viewReached = false;
  for (; node && shift != 0; node = node->GetNext()) {
    wxRichTextParagraph* paragraph = paragraphOf(node);
    if (!paragraph) continue;
    const wxPoint at(paragraph->GetPosition().x, paragraph->GetPosition().y + shift);
    const int height = std::max(0, paragraph->GetCachedSize().y);
    if (!viewReached && paragraph->GetPosition().y + height > watchedY) {
      viewReached = true;
      if (watchedShift) *watchedShift = shift;
    }
    if (!estimatedParagraphs.count(paragraph)) {
      paragraph->Move(at);
      continue;
    }
    const int kept = std::max(1, height - shift);
    placeEstimate(*paragraph, at, paragraph->GetCachedSize().x, kept);
    shift += kept - height;
  }
  // The text ends where its last paragraph does.
  const wxRichTextObject* final = buffer.GetChildren().GetLast()->GetData();
  const int width = buffer.GetCachedSize().x >= 0 ? buffer.GetCachedSize().x : first->GetCachedSize().x;
  buffer.SetCachedSize(wxSize(width, final->GetPosition().y + std::max(0, final->GetCachedSize().y) +
                                         buffer.GetBottomMargin()));
  return laidOut;
}

int ZtRichTextCtrl::layOutEstimates(wxRichTextObjectList::compatibility_iterator first,
                                    const wxRichTextParagraph* last) {
  // Paragraphs laid out above the view change where the line at its top lies: that line
  // stays where it is on the screen, with the scroll range made to fit first.
  const int viewTop = viewedArea().y;
  if (scrollBar && first->GetData()->GetPosition().y < viewTop) {
    auto lastNode = first;
    while (lastNode && lastNode->GetData() != last) lastNode = lastNode->GetNext();
    wxRichTextObjectList::compatibility_iterator below;
    if (lastNode) below = lastNode->GetNext();
    if (below && below->GetData()->GetPosition().y <= viewTop) {
      // All of it above the view: what the view shows moves by what reaches it.
      int moved = 0;
      const int laidOut = layOutParagraphs(first, last, true, viewTop, &moved);
      fitScrollRange(moved);
      return laidOut;
    }
  }
  int offset = 0;
  const int top = first->GetData()->GetPosition().y < viewTop ? getLocialScrollPos(offset) : 0;
  const int laidOut = layOutParagraphs(first, last, true);
  if (top > 0) {
    SetupScrollbars();
    scrollToLogicalPos(top, offset);
  }
  return laidOut;
}

void ZtRichTextCtrl::fitScrollRange(int movedAbove) {
  // The toolkit's SetupScrollbars walks nothing, but every change of the scroll range
  // repaints the whole view: only every few slices, or where the view must go beyond it.
  // The scroll to the kept line would walk the text; the screen shows the same text.
  int unitX = 0, unit = 0;
  GetScrollPixelsPerUnit(&unitX, &unit);
  if (unit <= 0) {
    SetupScrollbars();
    return;
  }
  const int shown = scrollBar->getScrollPosition();
  if (keptTop.shown != shown) keptTop = KeptTop{shown, shown};
  keptTop.exact = std::max(0, keptTop.exact + movedAbove);
  const wxRichTextBuffer& buffer = GetBuffer();
  const int height = int(0.5 + GetScale() * (buffer.GetCachedSize().y + buffer.GetTopMargin()));
  const int units = int(height / double(unit) + 0.5);
  const int clientHeight = GetClientSize().y;
  const int lastStart = std::max(0, (units * unit - clientHeight + unit - 1) / unit);
  const int start = std::min(lastStart, (keptTop.exact + unit - 1) / unit);
  int virtualWidth = 0, virtualHeight = 0;
  GetVirtualSize(&virtualWidth, &virtualHeight);
  const int lastStartNow = std::max(0, (virtualHeight - clientHeight) / unit);
  if (++slicesSinceScrollbars >= 10 || start > lastStartNow) {
    slicesSinceScrollbars = 0;
    wxRichTextCtrl::SetScrollbars(0, unit, 0, units, 0, start, true);
    ShowScrollbars(wxSHOW_SB_NEVER, wxSHOW_SB_NEVER);
  } else if (start != m_yScrollPosition) {
    // Within the range: the position alone, not drawn again (the text on the screen is
    // at most a part of a scroll unit off until the next paint).
    m_yScrollPosition = start;
    SetScrollPos(wxVERTICAL, start, false);
  }
  keptTop.shown = start * unit;
  scrollBar->setCurScrollPos(keptTop.shown);
}

bool ZtRichTextCtrl::layOutNextSlice() {
  wxRichTextBuffer& buffer = GetBuffer();
  wxRichTextObjectList::compatibility_iterator first, lastNode;
  wxRichTextParagraph* last = nullptr;
  int count = 0;
  // Every paragraph before the last slice's start is laid out: no need to walk them.
  const bool resume = sliceStart.node && sliceStart.edits == paragraphEdits &&
                      sliceStart.paragraphs == buffer.GetChildCount();
  wxRichTextObjectList::compatibility_iterator node = sliceStart.node;
  if (!resume) node = buffer.GetChildren().GetFirst();
  for (; node; node = node->GetNext()) {
    wxRichTextParagraph* paragraph = paragraphOf(node);
    if (!paragraph) continue;
    if (!estimatedParagraphs.count(paragraph)) continue;
    if (!first) first = node;
    last = paragraph;
    lastNode = node;
    if (++count >= layoutSlicing.nextCount()) break;
  }
  sliceStart = SliceStart{first, paragraphEdits, buffer.GetChildCount()};
  if (!first) {
    // Every estimate is gone (edited away, or a new text replaced them).
    estimatedParagraphs.clear();
  } else {
    // The slice's time includes handing the helpers their next runs.
    layoutSlicing.beginSlice(LayoutSlicing::Clock::now());
    measureAhead();
    const auto started = LayoutSlicing::Clock::now();
    const int laidOut = layOutEstimates(first, last);
    // A slice that laid out all it took leaves nothing before its end to the next one.
    if (laidOut == count && lastNode->GetNext()) sliceStart.node = lastNode->GetNext();
    layoutSlicing.endSlice();
    layoutSlicing.sliceTook(laidOut, long(std::chrono::duration_cast<std::chrono::milliseconds>(
                                               LayoutSlicing::Clock::now() - started)
                                               .count()));
    // The scroll range follows the heights now and then.
    if (scrollBar)
      fitScrollRange(0);
    else if (++slicesSinceScrollbars >= 10) {
      slicesSinceScrollbars = 0;
      SetupScrollbars();
    }
  }
  if (estimatedParagraphs.empty()) {
    // The real height is known now: the bar may show or hide.
    SetupScrollbars();
    AdjustScrollbars();
    Refresh(false);
  }
  return !estimatedParagraphs.empty();
}

bool ZtRichTextCtrl::layOutEditedParagraphs(const wxRichTextRange& invalid) {
  // The toolkit's layout after an edit walks every paragraph several times (to merge runs,
  // to number the text, to find what is invalid, to lay out and to mark it laid out): a
  // keystroke at the end of a long transcript took a tenth of a second that way. An edit
  // only changes its own paragraphs, whose neighbours the action has already renumbered:
  // they are found from the nearer end of the text and laid out, and the ones below move.
  if (invalid == wxRICHTEXT_NONE || invalid.GetStart() < 0) return false;
  wxRichTextBuffer& buffer = GetBuffer();
  const wxRichTextObjectList& children = buffer.GetChildren();
  wxRichTextObjectList::compatibility_iterator first, lastNode;
  if (invalid.GetStart() > buffer.GetOwnRange().GetEnd() / 2) {
    for (auto node = children.GetLast(); node; node = node->GetPrevious()) {
      wxRichTextParagraph* paragraph = paragraphOf(node);
      if (!paragraph || paragraph->GetRange().GetStart() > invalid.GetEnd()) continue;
      if (!lastNode) lastNode = node;
      first = node;
      if (paragraph->GetRange().GetStart() <= invalid.GetStart()) break;
    }
  } else {
    for (auto node = children.GetFirst(); node; node = node->GetNext()) {
      wxRichTextParagraph* paragraph = paragraphOf(node);
      if (!paragraph || paragraph->GetRange().GetEnd() < invalid.GetStart()) continue;
      if (paragraph->GetRange().GetStart() > invalid.GetEnd()) break;
      if (!first) first = node;
      lastNode = node;
    }
  }
  if (!first || !lastNode) return false;
  // A paragraph the edit split off lies past the range it reports, never laid out yet.
  for (auto next = lastNode->GetNext(); next; next = next->GetNext()) {
    const wxRichTextParagraph* paragraph = paragraphOf(next);
    if (!paragraph || !paragraph->GetLines().empty()) break;
    lastNode = next;
  }
  const wxRichTextParagraph* last = paragraphOf(lastNode);

  wxRichTextDrawingContext drawing(&buffer);
  for (auto node = first; node; node = node->GetNext()) {
    wxRichTextParagraph* paragraph = paragraphOf(node);
    if (paragraph) {
      // Merging the runs keeps the paragraph's length; its runs are numbered anew.
      paragraph->Defragment(drawing);
      long end = 0;
      paragraph->CalculateRange(paragraph->GetRange().GetStart(), end);
      paragraph->Invalidate(wxRICHTEXT_NONE);
    }
    if (paragraph == last) break;
  }
  layOutParagraphs(first, last);
  InvalidRangeAccess::markLaidOut(buffer);
  if (!IsFrozen()) SetupScrollbars();
  return true;
}

void ZtRichTextCtrl::layOutRestyledParagraphs(const std::vector<wxRichTextParagraph*>& changed,
                                              const wxRichTextRange& range) {
  if (range == wxRICHTEXT_NONE) return;
  wxRichTextBuffer& buffer = GetBuffer();
  // Only over a layout in place: a whole layout still due lays these out with the rest.
  if (!isLongText() || layoutWidth < 0 || GetFullLayoutRequired() ||
      (buffer.IsDirty() && buffer.GetInvalidRange() != wxRICHTEXT_NONE)) {
    layoutChangedRange(*this, range);
    return;
  }
  ++paragraphEdits;
  const int width = std::max(10, viewedArea().width - buffer.GetLeftMargin() - buffer.GetRightMargin());
  for (wxRichTextParagraph* paragraph : changed) {
    placeEstimate(*paragraph, paragraph->GetPosition(), width,
                  std::max(1, paragraph->GetCachedSize().y));
    estimatedParagraphs.insert(paragraph);
  }
  InvalidRangeAccess::markLaidOut(buffer);
  const wxRect view = viewedArea();
  layOutEstimatedIn(view.y, view.y + view.height);
  Refresh(false);
}

void ZtRichTextCtrl::invalidateWholeText() {
  wxRichTextBuffer& buffer = GetBuffer();
  if (!isLongText()) {
    buffer.Invalidate(wxRICHTEXT_ALL);
    return;
  }
  buffer.wxRichTextObject::Invalidate(wxRICHTEXT_ALL);
  InvalidRangeAccess::widen(buffer, wxRICHTEXT_ALL);
}

void ZtRichTextCtrl::invalidateEdit(wxRichTextParagraph& paragraph, const wxRichTextRange& range) {
  // What the toolkit's InvalidateHierarchy does for an edit inside one paragraph, without
  // visiting every other paragraph to find that they lie outside the range.
  paragraph.Invalidate(range);
  wxRichTextBuffer& buffer = GetBuffer();
  buffer.wxRichTextObject::Invalidate(range);
  InvalidRangeAccess::widen(buffer, range);
}

unsigned long ZtRichTextCtrl::laidOutGeneration(const wxRichTextParagraph& paragraph) const {
  // An estimate, or a paragraph an edit has left to be laid out again, holds nothing to keep.
  if (!isLongText() || layoutWidth < 0 || estimatedParagraphs.count(&paragraph) ||
      paragraph.GetCachedSize().y <= 0 || paragraph.GetLines().empty())
    return 0;
  return layoutGeneration;
}

void ZtRichTextCtrl::layOutExchangedParagraphs(const std::vector<ExchangedParagraphs>& exchanged) {
  ++paragraphEdits;
  for (const ExchangedParagraphs& span : exchanged)
    for (const wxRichTextParagraph* paragraph : span.takenOut) estimatedParagraphs.erase(paragraph);
  wxRichTextBuffer& buffer = GetBuffer();
  if (!isLongText() || layoutWidth < 0) {
    buffer.Invalidate(wxRICHTEXT_ALL);
    LayoutContent();
    return;
  }
  const int width = std::max(10, viewedArea().width - buffer.GetLeftMargin() - buffer.GetRightMargin());
  // Paragraphs that come back as this layout left them (an undo or redo of a replace-all
  // after its slices) only move: laying thousands out again took seconds.
  const bool sameWidth = viewedArea().width == layoutWidth;
  // The change in height each span's paragraphs bring, for the text below them.
  std::unordered_map<const wxRichTextParagraph*, int> shiftBelow;
  std::unordered_set<const wxRichTextParagraph*> placed;
  int shift = 0;
  bool anyShift = false;
  for (const ExchangedParagraphs& span : exchanged) {
    int y = span.top + shift;
    for (wxRichTextParagraph* paragraph : span.paragraphs) {
      placed.insert(paragraph);
      if (span.laidOut && sameWidth) {
        paragraph->Move(wxPoint(paragraph->GetPosition().x, y));
        y += paragraph->GetCachedSize().y;
        continue;
      }
      const int height = span.paragraphs.size() == 1
                             ? std::max(1, span.height)
                             : estimatedHeightOf(*paragraph);
      placeEstimate(*paragraph, wxPoint(buffer.GetLeftMargin(), y), width, height);
      estimatedParagraphs.insert(paragraph);
      y += height;
    }
    shift = y - span.top - span.height;
    anyShift = anyShift || shift != 0;
    if (!span.paragraphs.empty()) shiftBelow[span.paragraphs.back()] = shift;
  }
  if (anyShift) {
    // The paragraphs between and below the spans move by what the spans above them added.
    int moveBy = 0;
    for (auto node = buffer.GetChildren().GetFirst(); node; node = node->GetNext()) {
      wxRichTextParagraph* paragraph = paragraphOf(node);
      if (!paragraph) continue;
      if (placed.count(paragraph)) {
        const auto after = shiftBelow.find(paragraph);
        if (after != shiftBelow.end()) moveBy = after->second;
        continue;
      }
      if (moveBy == 0) continue;
      const wxPoint at(paragraph->GetPosition().x, paragraph->GetPosition().y + moveBy);
      if (estimatedParagraphs.count(paragraph))
        paragraph->SetPosition(at);
      else
        paragraph->Move(at);
    }
  }
  buffer.SetCachedSize(wxSize(buffer.GetCachedSize().x, buffer.GetCachedSize().y + shift));
  InvalidRangeAccess::markLaidOut(buffer);
  if (!IsFrozen()) SetupScrollbars();
  const wxRect view = viewedArea();
  layOutEstimatedIn(view.y, view.y + view.height);
}

void ZtRichTextCtrl::adoptLaidOutText(int width, int height) {
  wxRichTextBuffer& buffer = GetBuffer();
  ++layoutGeneration;
  buffer.SetCachedSize(wxSize(buffer.GetCachedSize().x, height));
  InvalidRangeAccess::markLaidOut(buffer);
  layoutWidth = width;
  SetupScrollbars();
  if (viewedArea().width != layoutWidth && hasLayoutSize()) {
    int offset = 0;
    const int top = getLocialScrollPos(offset);
    startPendingLayout(std::max(top, 0), offset);
  }
}
