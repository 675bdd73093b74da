#include "core/DeferredSave.h"

#include <algorithm>
#include <wx/app.h>
#include <wx/window.h>

#include "core/AppGlobals.h"
#include "core/PreferenceManager.h"
#include "core/UserQuestions.h"

DeferredSave::DeferredSave(const wxString& path, Write write, const Clock& clock)
    : path(path), write(std::move(write)), rules(clock) {}

DeferredSave::~DeferredSave() { Stop(); }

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
  if (tell && wxTheApp) {
    const wxString text = failureNotice(path, error);
    wxTheApp->CallAfter([text] {
      UserQuestions::get().notify(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, text);
    });
  }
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
