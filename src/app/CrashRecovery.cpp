#include "app/CrashRecovery.h"

#include "core/AppGlobals.h"
#include "core/CrashGuard.h"
#include "core/PreferenceManager.h"
#include "core/SystemErrorText.h"
#include "core/UserQuestions.h"

#include <algorithm>
#include <cstring>
#include <wx/log.h>
#include <wx/string.h>

namespace {
// The translated text; the key itself while no texts are loaded.
wxString text(const char* key) {
  return languagePrefs ? languagePrefs->GetPref(key) : wxString(key);
}
}  // namespace

void tellAboutScanFaults(CrashGuard& guard, wxWindow* parent) {
  const std::vector<CrashGuard::Fault> faults = guard.scanFaults();
  if (faults.empty()) return;
  wxString paths;
  for (const CrashGuard::Fault& fault : faults) {
    const wxString path(fault.path.c_str(), wxConvFile);
    wxLogError("The crash record \"%s\" could not be read: %s", path,
               wxString(std::strerror(fault.error)));
    if (!paths.empty()) paths += "\n";
    paths += path;
  }
  // Those files stay (removeOrphanedLockFiles spares them): a start that can read them
  // offers the work again.
  wxString notice = text("ERROR_CRASH_RECORD_UNREADABLE");
  notice.Replace("%s", systemErrorText(faults.front().error), false);
  notice.Replace("%s", paths, false);
  UserQuestions::get().notify(parent, notice);
}

bool requestRecoverAction(wxWindow* parent) {
  return UserQuestions::get().askYesNo(parent, text("LOAD_LAST_PROJECT")) ==
         MESSAGE_ID_YES;
}

bool requestRecoverOlderCopy(wxWindow* parent, const std::string& project) {
  wxString question = text("LOAD_LAST_PROJECT_CHANGED_LATER");
  question.Replace("%s", wxString::FromUTF8(project.c_str()), false);
  return UserQuestions::get().askYesNo(parent, question) == MESSAGE_ID_YES;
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
    CrashGuard::OrphanRecord orphan = guard.readNewestOrphan(pids);
    LockfileData& data = orphan.data;
    if (orphan.readError == 0 && CrashGuard::isValidLockfileData(data)) {
      if (CrashGuard::projectChangedSinceRecord(data)) {
        // The copy is older than the saved transcript: it may come back only as work
        // without a name, which a save cannot put over the transcript unasked.
        if (!requestRecoverOlderCopy(parent, data.lastProject)) data = LockfileData();
        data.formerProject = data.lastProject;
        data.lastProject.clear();
        data.project = SavedFileIdentity();
        data.dirty = true;
      } else if (!requestRecoverAction(parent)) {
        data = LockfileData();
      }
      // recover is false also when the work is back but this instance's own record of it
      // could not be written yet: the old record then stays, so a crash before that
      // record is written still finds it.
      if (CrashGuard::isValidLockfileData(data) && recover && !recover(std::move(data))) {
        tellAboutScanFaults(guard, parent);
        return;
      }
    }
  }
  // Removing comes first: its own scan may meet files it cannot ask about, which stay.
  guard.removeOrphanedLockFiles(pids);
  tellAboutScanFaults(guard, parent);
}
