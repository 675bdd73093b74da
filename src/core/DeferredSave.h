// Keeps one settings file written soon after each change (see SaveCoalescing for when):
// the owner reports changes, a one-shot timer on the user-interface thread writes. A
// failed write (logged by the store) is tried again later, and its first failure of a streak is shown
// to the user with the file's path and the system's error ("SETTINGS_NOT_SAVED"), once
// the timer's call has returned, so no dialog loop runs inside a write, and only once the
// main window shows and no other dialog holds the user, so it never opens beneath one. The owner writes
// through the store's own safe save. User-interface thread only.
#pragma once
#include "core/Clock.h"
#include "core/SaveCoalescing.h"

#include <functional>
#include <wx/string.h>
#include <wx/timer.h>

class DeferredSave : private wxTimer {
 public:
  // Writes the file; false with the reason in `error` when it failed.
  using Write = std::function<bool(wxString& error)>;

  DeferredSave(const wxString& path, Write write, const Clock& clock = Clock::steady());
  ~DeferredSave() override;
  DeferredSave(const DeferredSave&) = delete;
  DeferredSave& operator=(const DeferredSave&) = delete;

  void noteChange();
  bool pending() const { return rules.pending(); }
  // Writes at once, changed or not (at exit, at a signal); a failure is not shown, since
  // the program is ending. True when written.
  bool writeNow();

  // The notice for a failure, in the user's language.
  static wxString failureNotice(const wxString& path, const wxString& error);

 private:
  void Notify() override;
  void arm();
  // Shows the waiting failure notice, or tries again shortly while it cannot be seen.
  void showFailure();

  wxString path;
  Write write;
  SaveCoalescing rules;
  wxString waitingNotice;
  wxTimer noticeRetry;
};
