#include "app/CrashRecovery.h"

#include "core/AppGlobals.h"
#include "core/CrashGuard.h"
#include "core/PreferenceManager.h"
#include "core/UserQuestions.h"

#include <algorithm>
#include <wx/log.h>
#include <wx/string.h>

namespace {
// The translated text; the key itself while no texts are loaded.
wxString text(const char* key) {
  return languagePrefs ? languagePrefs->GetPref(key) : wxString(key);
}
}  // namespace

bool requestRecoverAction(wxWindow* parent) {
  return UserQuestions::get().askYesNo(parent, text("LOAD_LAST_PROJECT")) ==
         MESSAGE_ID_YES;
}

void runCrashRecovery(CrashGuard& guard, const wxString& lockDirectory, bool fileOpened,
                      wxWindow* parent, const std::function<bool(LockfileData)>& recover) {
  wxLogInfo("INIT CRASHGUARD");
  if (!guard.setLockDirectoryWX(lockDirectory)) {
    UserQuestions::get().notify(parent, text("ERROR_AUTOSAVE_INVALID"));
    return;
  }
  if (fileOpened) return;

  const std::vector<int> pids = CrashGuard::getRunningPids();
  if (std::find(pids.begin(), pids.end(), guard.getPid()) == pids.end()) {
    // Without this process in it the list proves nothing: no lock file is an orphan, so
    // nothing is offered and nothing deleted. Said here, since the user sees no sign.
    wxLogWarning("The running instances of the program could not be listed (process %d is "
                 "not among the %zu found); no lock file in \"%s\" is treated as left over.",
                 guard.getPid(), pids.size(), lockDirectory);
  }
  if (guard.foundOrphanedLocks(pids)) {
    LockfileData data = guard.getOrphanLockData(pids);
    if (CrashGuard::isValidLockfileData(data) && requestRecoverAction(parent) && recover &&
        !recover(std::move(data)))
      return;
  }
  guard.removeOrphanedLockFiles(pids);
}
