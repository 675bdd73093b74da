#include "editor/ZtRichTextCaret.h"

#include <wx/dc.h>

#include "editor/ZtRichTextCtrl.h"

namespace {
constexpr int BLINK_MS = 500;
}

void ZtRichTextCaretTimer::Notify() { caret->Notify(); }

ZtRichTextCaret::ZtRichTextCaret(wxWindow* window, int width, int height)
    : wxCaret(window, width, height), timer(this) {
  Init();
}

ZtRichTextCaret::~ZtRichTextCaret() {
  if (timer.IsRunning()) timer.Stop();
}

void ZtRichTextCaret::Init() {
  lastX = -1;
  lastY = -1;
  // Until the toolkit reports the focus: a window just made may seem to hold it before
  // its top-level window is even shown.
  focused = false;
  hiddenByScroll = false;
  blinkOn = true;
  colour = *wxBLACK;
  owner = nullptr;
}

void ZtRichTextCaret::DoShow() {
  blinkOn = true;
  if (!timer.IsRunning()) timer.Start(BLINK_MS, wxTIMER_CONTINUOUS);
  Refresh();
}

void ZtRichTextCaret::DoHide() {
  if (timer.IsRunning()) timer.Stop();
  Refresh();
}

void ZtRichTextCaret::DoMove() {
  if (IsVisible()) {
    Refresh();
    if (lastX != -1 && lastY != -1) {
      // The old place too, so that no stale bar stays behind.
      const int x = m_x;
      const int y = m_y;
      m_x = lastX;
      m_y = lastY;
      Refresh();
      m_x = x;
      m_y = y;
    }
  }
  lastX = m_x;
  lastY = m_y;
}

void ZtRichTextCaret::DoSize() {
  if (!IsVisible()) return;
  const int count = m_countVisible;
  m_countVisible = 0;
  DoHide();
  m_countVisible = count;
  DoShow();
}

void ZtRichTextCaret::OnSetFocus() {
  focused = true;
  // Shown at once where the keyboard arrives, not half a blink later.
  blinkOn = true;
  if (IsVisible()) Refresh();
}

void ZtRichTextCaret::OnKillFocus() {
  focused = false;
  Refresh();
}

void ZtRichTextCaret::Refresh() {
  if (!owner) return;
  wxRect rect(m_x, m_y, m_width, m_height);
  owner->RefreshRect(rect, false);
}

void ZtRichTextCaret::Notify() {
  blinkOn = !blinkOn;
  if (focused) Refresh();
}

void ZtRichTextCaret::DoDraw(wxDC* dc) {
  // Only the editor with the keyboard shows a caret, so the screen tells where typing goes.
  if (!focused || m_countVisible < 1 || !blinkOn) return;
  dc->SetPen(wxPen(colour, 1, wxPENSTYLE_SOLID));
  dc->SetBrush(wxBrush(colour, wxBRUSHSTYLE_SOLID));
  wxPoint point(m_x, m_y);
  if (owner) point = owner->GetLogicalPoint(point);
  dc->DrawRectangle(point.x, point.y, m_width, m_height);
}
