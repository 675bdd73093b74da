// Prepared text, time stamps, time areas and durations inserted into ZtRichTextCtrl and
// the stamp click's hit test (the rewriting of all stamps is ZtRichTextCtrlStamps.cpp).
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include <wx/intl.h>

#include "core/AppGlobals.h"
#include "core/Fonts.h"
#include "core/PreferenceManager.h"
#include "core/TextConversions.h"
#include "editor/SharedUndoHistory.h"
#include "editor/ZtRichTextCtrl.h"
#include "timemodel/TimestampUtils.h"

namespace {

wxString pref(const wxString& key) { return mainPrefs ? mainPrefs->GetPref(key) : wxString(); }

wxString stampFormat() { return pref("TIMESTAMP_FORMAT"); }

wxFont stampFont() { return textToFont(pref("TIMESTAMP_FONT")); }

wxColour stampColour() { return textToColour(pref("TIMESTAMP_COLOUR")); }

bool isWhiteSpace(wxUniChar c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// "%"-separated pieces: empty pieces between two "%" and before a leading "%" count, a
// trailing empty piece does not.
std::vector<wxString> splitTokens(const wxString& text) {
  std::vector<wxString> pieces;
  wxString current;
  for (wxUniChar c : text) {
    if (c == '%') {
      pieces.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) pieces.push_back(current);
  return pieces;
}

}  // namespace

void ZtRichTextCtrl::addText(wxString text, wxFont font, wxColour colour, bool spaces) {
  addText(text, font, colour, spaces, spaces);
}

void ZtRichTextCtrl::addText(wxString text, wxFont font, wxColour colour, bool leadingSpace,
                             bool trailingSpace) {
  if (text.empty()) {
    ShowPosition(GetCaretPosition());
    return;
  }
  if (HasSelection()) DeleteSelection();
  const bool apply = ifCurrentStyleToApply();
  const long start = GetCaretPosition() + 1;
  // Every piece written below is an insert action of its own, and each action lays out
  // and repaints the control unless it is frozen; one layout when it thaws is enough.
  Freeze();

  if (leadingSpace) WriteText(" ");

  wxString t = removeComment(text);
  size_t trailing = 0;
  while (!t.empty() && isWhiteSpace(t.Last())) {
    t.RemoveLast();
    ++trailing;
  }

  int stylesBegun = 0;
  wxRichTextAttr ownStyle;
  const long ownStart = GetCaretPosition() + 1;
  if (font.IsOk()) {
    if (staticWidthMode) {
      const wxFont& mono = Fonts::STANDARD_MONO_FONT;
      if (mono.IsOk()) {
        font.SetFaceName(mono.GetFaceName());
        font.SetPointSize(mono.GetPointSize());
      }
    }
    font.SetPointSize(std::max(1, font.GetPointSize() + fontSizeOffset));
    BeginFont(font);
    ++stylesBegun;
    ownStyle.SetFont(font);
    if (colour.IsOk()) {
      BeginTextColour(colour);
      ++stylesBegun;
      ownStyle.SetTextColour(colour);
    }
  }

  if (t.Find("%time%") != wxNOT_FOUND) {
    t.Replace("%time%", timeToString(addCurOffsetToTime(curTime), stampFormat()));
  }
  for (const wxString& token : splitTokens(t)) {
    const wxString lower = token.Lower();
    if (lower == "para" || lower == "enter") {
      Newline();
    } else if (lower == "new") {
      LineBreak();
    } else if (!token.empty()) {
      WriteText(token);
    }
  }

  const long ownEnd = GetCaretPosition() + 1;
  for (int i = 0; i < stylesBegun; ++i) EndStyle();
  if (trailingSpace) WriteText(" ");
  if (trailing > 0) WriteText(wxString(' ', trailing));

  if (apply) {
    applyStyleRange(start, GetCaretPosition() + 1, pendingStyle);
    // The pending style fills in what the text has no style of its own for; a font
    // given with the text (a stamp, a speaker name) stays on top of it.
    if (stylesBegun > 0) applyStyleRange(ownStart, ownEnd, ownStyle);
    wxRichTextAttr here;
    if (GetStyle(GetCaretPosition(), here)) SetDefaultStyle(here);
    updateFontCtrls();
  }
  Thaw();
  // A caller that keeps the control frozen shows the text once it thaws: the layout that
  // places it is not current before.
  if (!IsFrozen()) showInsertion(start);
  SharedUndoHistory::getInstance().sync();
}

void ZtRichTextCtrl::showInsertion(long from) {
  ShowPosition(GetCaretPosition());
  // The edits ran frozen, so the toolkit repainted nothing: everything from the line of
  // the first inserted character down may have moved.
  wxRect at;
  const wxSize client = GetClientSize();
  int top = 0;
  if (GetCaretPositionForIndex(from, at)) top = std::max(0, GetPhysicalPoint(at.GetPosition()).y);
  if (top < client.y) RefreshRect(wxRect(0, top, client.x, client.y - top), false);
}

int ZtRichTextCtrl::addTimeStamp(bool spaces, long ms) { return addTimeStamp(spaces, spaces, ms); }

int ZtRichTextCtrl::addTimeStamp(bool leadingSpace, bool trailingSpace, long ms) {
  if (ms < 0) ms = curTime;
  const wxString stamp = timeToString(addCurOffsetToTime(ms), stampFormat());
  addText(stamp, stampFont(), stampColour(), leadingSpace, trailingSpace);
  return static_cast<int>(stamp.length());
}

void ZtRichTextCtrl::addTimeArea(long a, long b) {
  if (a < 0 || b < 0) return;
  BeginBatchUndo("Add time area");
  const long off = addCurOffsetToTime(0);
  const long start = std::min(a, b) + off;
  const long end = std::max(a, b) + off;
  const wxString format = stampFormat();
  const wxFont font = stampFont();
  const wxColour colour = stampColour();
  addText(timeToString(start, format), font, colour, false);
  addText(" ", font, colour, false);
  const long between = GetCaretPosition();
  addText(" ", font, colour, false);
  addText(timeToString(end, format), font, colour, false);
  SetCaretPosition(between);
  EndBatchUndo();
  SharedUndoHistory::getInstance().sync();
}

void ZtRichTextCtrl::addDuration(long a, long b) {
  if (a < 0 || b < 0) return;
  const long d = std::labs(a - b);
  const wxString stamp = timeToString(d, wxGetTranslation("(S.m)"));
  addText(stamp, stampFont(), stampColour(), false);
}

long ZtRichTextCtrl::testForTimestamp(wxMouseEvent& event) {
  long position = -1;
  const wxTextCtrlHitTestResult hit = HitTest(event.GetPosition(), &position);
  if (hit == wxTE_HT_BELOW || hit == wxTE_HT_UNKNOWN) return -1;
  return timestampAtPosition(position);
}

long ZtRichTextCtrl::timestampAtPosition(long p) {
  const wxString format = stampFormat();
  const long length = static_cast<long>(format.length());
  if (length == 0 || p < 0) return -1;
  const long from = std::max(0L, p - length + 2);
  const long to = std::min(GetLastPosition(), p + length - 1);
  if (to <= from) return -1;
  const wxString window = GetRange(from, to);
  wxString found;
  long ms = -1;
  if (findTimeStamp(window, 0, format, found, ms) < 0) return -1;
  if (addCurOffsetToTime(0) != 0 && mainPrefs) {
    const long offset = mainPrefs->GetPrefLong("OFFSET_TIME");
    ms = mainPrefs->GetPrefInt("OFFSET_NEG") == 1 ? ms + offset : ms - offset;
    if (ms < 0) ms = 0;
  }
  return ms;
}

void ZtRichTextCtrl::onMediaPosChange(wxCommandEvent& event) {
  setCurTime(event.GetExtraLong());
  event.Skip();
}
