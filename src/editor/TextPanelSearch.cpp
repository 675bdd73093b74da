// TextPanel: searching the transcript, replacing one or every occurrence, and painting
// the highlight-all marks under the text. The search text is literal; the rules over
// plain text are SearchRules (TextPanelSearchRules).
#include "editor/TextPanel.h"

#include "controls/PopupFocus.h"
#include "core/AppGlobals.h"
#include "core/InputLock.h"
#include "core/PreferenceManager.h"
#include "dialogs/MessageDlg.h"
#include "editor/BufferOperations.h"
#include "editor/LoadProgressDisplay.h"
#include "editor/SharedUndoHistory.h"
#include "editor/TextPanelSearchRules.h"

#include <algorithm>
#include <vector>
#include <wx/dc.h>
#include <wx/log.h>

namespace {

const wxColour MARK_TOP(250, 227, 0);
const wxColour MARK_MIDDLE(250, 211, 0);
const wxColour MARK_BOTTOM(250, 194, 0);

std::wstring searchForm(const wxString& text, bool caseSensitive) {
  std::wstring wide = text.ToStdWstring();
  return caseSensitive ? wide : SearchRules::fold(wide);
}

bool sameText(const wxString& a, const wxString& b, bool caseSensitive) {
  return searchForm(a, caseSensitive) == searchForm(b, caseSensitive);
}

// The character style of the text at the position, which its replacement takes over.
wxRichTextAttr characterStyleAt(wxRichTextCtrl& editor, long position) {
  wxRichTextAttr style;
  editor.GetUncombinedStyle(position, style);
  style.SetFlags(style.GetFlags() & wxTEXT_ATTR_CHARACTER);
  return style;
}

}  // namespace

// ---- finding ----

long TextPanel::findString(const wxString& text, bool caseSensitive, int direction,
                           bool select) {
  long start = 0;
  if (HasSelection()) {
    long from = 0;
    long to = 0;
    GetSelection(&from, &to);
    start = from + direction;
  } else {
    start = std::max(0L, GetCaretPosition());
  }
  return findFrom(text, caseSensitive, direction, select, start);
}

long TextPanel::findFrom(const wxString& text, bool caseSensitive, int direction, bool select,
                         long start) {
  if (text != searchString || caseSensitive != searchCaseSensitive) searchMarksValid = false;
  searchString = text;
  searchCaseSensitive = caseSensitive;
  watchTextForMarks();

  const long found = BufferOperations::find(GetBuffer(), text, caseSensitive, start, direction);
  if (select) {
    if (found < 0 || text.empty()) {
      SelectNone();
    } else {
      SetSelection(found, found + static_cast<long>(text.length()));
    }
    if (found >= 0) ShowPosition(found);
  }
  Refresh();
  return found;
}

void TextPanel::highlightString(bool on) {
  highlightAll = on;
  watchTextForMarks();
  Refresh();
}

// ---- replacing ----

long TextPanel::replaceSelectedOccurrence(const wxString& replacement) {
  if (!HasSelection()) return -1;
  long from = 0;
  long to = 0;
  GetSelection(&from, &to);
  if (!sameText(GetRange(from, to), searchString, searchCaseSensitive)) return -1;
  // One undo step, opened only when something is replaced (an empty batch would still
  // become a step that undoes nothing).
  const wxRichTextAttr defaultStyle = GetDefaultStyleEx();
  const wxRichTextAttr style = characterStyleAt(*this, from);
  BeginBatchUndo("REPLACE");
  DeleteSelection();
  SetCaretPosition(from - 1);
  SetDefaultStyle(style);
  if (!replacement.empty()) WriteText(replacement);
  EndBatchUndo();
  SetDefaultStyle(defaultStyle);
  if (!replacement.empty()) SetSelection(from, from + static_cast<long>(replacement.length()));
  SetCaretPosition(from + static_cast<long>(replacement.length()) - 1);
  return from;
}

long TextPanel::replaceCurrentSearchString(const wxString& replacement, int direction) {
  if (searchString.empty()) return -1;
  const long replaced = replaceSelectedOccurrence(replacement);
  if (replaced < 0) return findString(searchString, searchCaseSensitive, direction, true);
  SharedUndoHistory::getInstance().sync();
  // The next search starts behind the replacement (before it, backwards), so a
  // replacement that contains the search text is never found inside itself.
  const long length = static_cast<long>(replacement.length());
  const long start = direction < 0 ? replaced - 1 : replaced + length;
  return findFrom(searchString, searchCaseSensitive, direction, true, start);
}

void TextPanel::replaceAllSearchStrings(const wxString& replacement) {
  if (searchString.empty()) return;
  wxLogInfo("TEXTPANEL => REPLACE STRINGS - START");
  InputLock lock(nullptr);
  if (focusAway()) focusAway()();

  // The notice is painted before the work.
  wxString label = text("REPLACE_LABEL");
  if (label.empty()) label = "Replace ";
  MessageDlg* notice = nullptr;
  if (wxWindow* parent = GetParent()) {
    notice = new MessageDlg(parent, label + ":\n" + searchString + " => " + replacement);
    // Mapped, it would be activated, and the keys typed meanwhile would go to it and be
    // lost with it: they wait for the editor instead.
    PopupFocus::refuseFocus(notice);
    notice->reLayout();
    notice->centreOn(this);
    notice->Show(true);
    LoadProgressDisplay::paintUntilPainted(*notice);
  }

  // A long text's search and rewrite let the windows paint every few paragraphs, with a
  // bar once they take a second; keys typed meanwhile wait until the replacement is done.
  LoadProgressDisplay progress(wxGetTopLevelParent(this), label + ": " + searchString + " => " +
                                                              replacement, true);
  SelectNone();
  const long startCaret = GetCaretPosition();
  const SearchRules::ReplacePlan plan = BufferOperations::planReplaceAll(
      GetBuffer(), searchString, searchCaseSensitive, static_cast<long>(replacement.length()),
      startCaret, progress.stage(0, 2));

  if (!plan.positions.empty()) {
    const long needleLength = static_cast<long>(searchString.length());
    // One step that exchanges the paragraphs holding an occurrence for rewritten copies:
    // its cost follows the occurrences, and its undo and redo only exchange them back.
    // Before the exchange the windows paint however short the time since the last
    // update, so that the copying before it adds nothing to its block.
    const auto copying = progress.stage(1, 2);
    const auto replacing = [&progress, &copying](int permille) {
      if (permille < 1000)
        copying(permille);
      else
        progress.paintNow();
    };
    if (!BufferOperations::replaceInRuns(*this, "REPLACE_ALL", plan.positions, needleLength,
                                         replacement, plan.caret, replacing)) {
      // An occurrence over an object that is not text: each through the control.
      const wxRichTextAttr defaultStyle = GetDefaultStyleEx();
      Freeze();
      BeginBatchUndo("REPLACE_ALL");
      for (long position : plan.positions) {
        // The control's Delete takes the range as from and to-exclusive.
        // The replacement is written in the style of the text it replaces.
        const wxRichTextAttr style = characterStyleAt(*this, position);
        Delete(wxRichTextRange(position, position + needleLength));
        SetCaretPosition(position - 1);
        SetDefaultStyle(style);
        if (!replacement.empty()) WriteText(replacement);
      }
      EndBatchUndo();
      SetDefaultStyle(defaultStyle);
      Thaw();
    }
    SharedUndoHistory::getInstance().sync();
    searchMarksValid = false;
  }
  SelectNone();
  MoveCaret(plan.caret, false);

  if (notice) notice->Destroy();
  SetFocus();
  wxLogInfo("TEXTPANEL => REPLACE STRINGS - END");
}

// ---- marks ----

void TextPanel::watchTextForMarks() {
  if (watchingTextForMarks) return;
  watchingTextForMarks = true;
  // Every edit reports what it inserted or removed; the marks follow it by looking at
  // the text around the edit only. A change that reports nothing is caught by the
  // length check (and by the check of the visible marks) when the marks are read.
  Bind(wxEVT_RICHTEXT_CONTENT_INSERTED, &TextPanel::onContentChangedForMarks, this);
  Bind(wxEVT_RICHTEXT_CONTENT_DELETED, &TextPanel::onContentChangedForMarks, this);
  Bind(wxEVT_RICHTEXT_BUFFER_RESET, &TextPanel::onTextChangedForMarks, this);
}

void TextPanel::onTextChangedForMarks(wxEvent& event) {
  searchMarksValid = false;
  event.Skip();
}

void TextPanel::onContentChangedForMarks(wxRichTextEvent& event) {
  event.Skip();
  if (!searchMarksValid) return;
  if (event.GetContainer() && event.GetContainer() != &GetBuffer()) {
    searchMarksValid = false;
    return;
  }
  const wxRichTextRange range = event.GetRange();
  const long count = range.GetEnd() - range.GetStart() + 1;
  const long length = GetLastPosition();
  const long delta = event.GetEventType() == wxEVT_RICHTEXT_CONTENT_INSERTED ? count : -count;
  if (count <= 0 || searchMarksTextLength + delta != length) {
    searchMarksValid = false;
    return;
  }
  const long needleLength = static_cast<long>(searchString.length());
  SearchRules::shiftMarks(searchMarks, needleLength, range.GetStart(), delta);
  long from = 0;
  long to = 0;
  SearchRules::marksWindow(needleLength, range.GetStart(), delta, length, from, to);
  if (to > from) {
    SearchRules::addMarks(searchMarks, searchForm(GetRange(from, to), searchCaseSensitive), from,
                          searchForm(searchString, searchCaseSensitive));
  }
  searchMarksTextLength = length;
  searchMarksParagraphs = GetBuffer().GetChildCount();
}

const std::vector<long>& TextPanel::getSearchMarks() {
  if (!highlightAll || searchString.empty()) {
    searchMarks.clear();
    searchMarksValid = false;
    return searchMarks;
  }
  const long length = GetLastPosition();
  const size_t paragraphs = GetBuffer().GetChildCount();
  if (!searchMarksValid || length != searchMarksTextLength ||
      paragraphs != searchMarksParagraphs) {
    searchMarks = SearchRules::findAll(searchForm(GetBuffer().GetText(), searchCaseSensitive),
                                       searchForm(searchString, searchCaseSensitive));
    searchMarksValid = true;
    searchMarksTextLength = length;
    searchMarksParagraphs = paragraphs;
  }
  return searchMarks;
}

void TextPanel::paintSearchMarks(wxDC& dc) {
  const std::vector<long>& marks = getSearchMarks();
  if (marks.empty()) return;
  const long length = static_cast<long>(searchString.length());
  const wxPoint view = CalcUnscrolledPosition(wxPoint(0, 0));
  const int bottom = view.y + GetClientSize().GetHeight() + 4;
  const int width = GetSize().GetWidth();
  const long firstVisible = std::max(0L, GetFirstVisiblePosition() - length + 1);

  auto lineLeft = [this](long position) {
    wxRichTextLine* line = GetBuffer().GetLineAtPosition(position);
    return line ? line->GetAbsolutePosition().x : 0;
  };
  // The caret rectangles, measured on this paint's context: the control's own
  // GetCaretPositionForIndex makes a new window context per call, which costs more than
  // the whole rest of the marks.
  const wxFont font = dc.GetFont();
  dc.SetFont(GetFont());
  wxRichTextDrawingContext context(&GetBuffer());
  auto caretRect = [&](long position, wxRect& rect) {
    wxPoint point;
    int height = 0;
    if (!GetBuffer().FindPosition(dc, context, position, point, &height, false)) return false;
    rect = wxRect(point, wxSize(1, height > 0 ? height : dc.GetCharHeight()));
    return true;
  };
  for (auto it = std::lower_bound(marks.begin(), marks.end(), firstVisible); it != marks.end();
       ++it) {
    const long position = *it;
    wxRect a, b, c;
    if (!caretRect(position, b) || !caretRect(position + length - 1, c)) continue;
    // The text's first occurrence has no position before it: it begins its line.
    if (position == 0 || !caretRect(position - 1, a)) {
      a = b;
      a.x = lineLeft(position);
    }
    if (a.y > bottom) break;
    dc.SetPen(*wxTRANSPARENT_PEN);
    if (b.y == c.y) {
      const int left = a.y == b.y ? a.x : lineLeft(position);
      const int top = a.y == b.y ? a.y : b.y;
      dc.GradientFillLinear(wxRect(left, top, c.x - left, c.height), MARK_TOP, MARK_BOTTOM,
                            wxDOWN);
      continue;
    }
    dc.GradientFillLinear(wxRect(a.x, a.y, width - a.x, a.height), MARK_TOP, MARK_MIDDLE, wxDOWN);
    const int left = lineLeft(position - 1);
    if (a.y + a.height + 1 < c.y) {
      dc.SetBrush(wxBrush(MARK_MIDDLE, wxBRUSHSTYLE_SOLID));
      dc.SetPen(wxPen(MARK_MIDDLE, 1, wxPENSTYLE_SOLID));
      dc.DrawRectangle(left, a.y + a.height, width - left, c.y - (a.y + a.height));
    }
    dc.GradientFillLinear(wxRect(left, c.y, c.x - left, c.height), MARK_MIDDLE, MARK_BOTTOM,
                          wxDOWN);
  }
  dc.SetFont(font);
}
