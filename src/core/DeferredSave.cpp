#include "core/DeferredSave.h"

#include <algorithm>
#include <wx/app.h>
#include <wx/window.h>

#include "core/AppGlobals.h"
#include "core/InputLock.h"
#include "core/PreferenceManager.h"
#include "core/UserQuestions.h"

DeferredSave::DeferredSave(const wxString& path, Write write, const Clock& clock)
    : path(path), write(std::move(write)), rules(clock) {
  noticeRetry.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { showFailure(); });
}

DeferredSave::~DeferredSave() {
  noticeRetry.Stop();
  Stop();
}

void DeferredSave::noteChange() {
  rules.noteChange();
  arm();
}

void DeferredSave::arm() {
  const std::int64_t due = rules.dueIn();
  if (due < 0) {
    Stop();
    return;
  }
  // A timer of 0 ms would not fire on every port; 1 ms comes round at the next turn.
  Start(static_cast<int>(std::max<std::int64_t>(1, due)), wxTIMER_ONE_SHOT);
}

void DeferredSave::Notify() {
  if (!rules.pending()) return;
  if (rules.dueIn() > 0) {
    arm();  // a change came after the timer was set and moved the time on
    return;
  }
  wxString error;
  const bool ok = write(error);  // the store logs a failure itself
  const bool tell = rules.noteWritten(ok);
  arm();
  if (tell) {
    waitingNotice = failureNotice(path, error);
    noticeRetry.StartOnce(1);
  }
}

void DeferredSave::showFailure() {
  if (waitingNotice.empty()) return;
  wxWindow* top = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
  if (!top || !top->IsShown() || InputLock::isLocked()) {
    // During start-up or while another question or notice is open: a notice shown now
    // would open without a parent or beneath that dialog.
    noticeRetry.StartOnce(200);
    return;
  }
  const wxString text = waitingNotice;
  waitingNotice.clear();
  UserQuestions::get().notify(top, text);
}

bool DeferredSave::writeNow() {
  wxString error;
  const bool ok = write(error);
  rules.noteWritten(ok);
  Stop();
  return ok;
}

wxString DeferredSave::failureNotice(const wxString& path, const wxString& error) {
  wxString text = languagePrefs ? languagePrefs->GetPref("SETTINGS_NOT_SAVED") : wxString();
  if (text.empty()) text = "The settings could not be saved (%error%).";
  text.Replace("%error%", error);
  return text + "\n" + path;
}
