// MainFrame: the input lock as the input filter asks it, and the keyboard focus: the
// editor that had it last, handing it back, and freezing both editors during long work.
#include "mainwindow/MainFrame.h"

#include "editor/TextPanel.h"
#include "editor/ZtRichTextCtrl.h"

#include "core/InputLock.h"

#include <wx/toplevel.h>
#include <wx/utils.h>

namespace {
constexpr int DEFERRED_CLOSE_CHECK_MS = 100;
}  // namespace

bool MainFrame::isLocked() const { return InputLock::isLocked(); }

bool MainFrame::blockEventsFor(wxWindow* window) const {
  return InputLock::blocks(this, window);
}

wxWindow* MainFrame::getLockException() const { return InputLock::getException(); }

bool MainFrame::deferClose(wxWindow* window) {
  if (window != this) return false;
  // A load lets the toolkit paint, and a close request counts as such: the window would
  // be torn down under the load. The timer runs in the main loop only, after the work.
  if (!deferredClose.IsRunning()) deferredClose.Start(DEFERRED_CLOSE_CHECK_MS);
  return true;
}

void MainFrame::tellInputRefused() {
  wxBell();
  auto* dialog = wxDynamicCast(InputLock::getException(), wxTopLevelWindow);
  if (!dialog) return;
  dialog->Raise();
  dialog->RequestUserAttention();
}

void MainFrame::onDeferredClose(wxTimerEvent&) {
  if (InputLock::isLocked()) return;
  deferredClose.Stop();
  Close();
}

wxWindow* MainFrame::getLastFocusedEditor() { return lastFocusedRichTextCtrl; }

void MainFrame::onFocusLost(wxFocusEvent& event) {
  // Only the two editors are connected, so this is always one of them.
  if (wxDynamicCast(event.GetEventObject(), wxRichTextCtrl))
    lastFocusedRichTextCtrl = static_cast<wxWindow*>(event.GetEventObject());
  event.Skip();
}

void MainFrame::focus(wxWindow* window) {
  wxWindow* target = window ? window : lastFocusedRichTextCtrl;
  if (!target) target = textPanel;
  if (target) target->SetFocus();
}

void MainFrame::onActivate(wxActivateEvent& event) {
  // Alt pressed when the window lost the focus never sends its release here.
  if (initialized) showToolbarMnemonics(false);
  event.Skip();
}

void MainFrame::disableTranscriptPanels() {
  textPanel->Freeze();
  memoCtrl->Freeze();
  textPanel->Disable();
  memoCtrl->Disable();
}

void MainFrame::enableTranscriptPanels() {
  textPanel->Enable();
  memoCtrl->Enable();
  textPanel->Thaw();
  memoCtrl->Thaw();
}
