// MainFrame::recoverProject: reopening the work of an instance that did not end normally.
#include "core/CrashGuard.h"
#include "core/LockfileData.h"
#include "core/SavedFileIdentity.h"
#include "dialogs/ZtLastFilesMenuPopup.h"
#include "mainwindow/MainFrame.h"

#include <vector>

#include "core/AppGlobals.h"
#include "core/PreferenceManager.h"

bool MainFrame::recoverProject(LockfileData data) {
  // Loading the copy and the media would record the copy as the project and the work as
  // saved; a crash before the end of the recovery would then lose both. So those loads
  // write nothing, this instance's lock file takes the record as soon as the copy is
  // loaded, and the orphan is removed only after this returns: at every moment some lock
  // file names the project. It also holds the project file as it stands, which start-up
  // offered as the project only when it was still what the old record knew.
  const SavedFileIdentity project = SavedFileIdentity::ofUtf8(data.lastProject);
  auto record = [&](const std::string& dirtyState) {
    CrashGuard::Entries entries = project.entries();
    entries.insert({{"LAST_PROJECT", data.lastProject},
                    {"LAST_SAVE", data.lastSave},
                    {"MEDIA_FILE", data.mediaFile},
                    {"MEDIA_POS", std::to_string(data.mediaPos)},
                    {"DIRTY_STATE", dirtyState}});
    CrashGuard::getInstance()->write(entries);
  };
  struct Recovering {
    bool& flag;
    explicit Recovering(bool& f) : flag(f) { flag = true; }
    ~Recovering() { flag = false; }
  };
  // A copy opened without a name must leave no trace of the hidden autosave folder: the
  // save dialog starts where the user last was, and the recent list stays as it was.
  const wxString lastPath = getLastPath();
  ZtLastFilesMenuPopup* recent = getRecentTranscriptsPopup();
  const std::vector<wxString> recentPaths = recent->getPaths();
  {
    Recovering recovering(recoveringProject);
    // The copy is loaded without its media offer; loadFile tells the user when it cannot
    // be opened. Then nothing else happens: the record stays for the next start, and an
    // empty editor is not marked as holding unsaved work.
    if (!loadFile(wxString::FromUTF8(data.lastSave), false)) return false;
    record(data.dirty ? "DIRTY" : "CLEAN");
    if (!data.mediaFile.empty()) loadMedia(wxString::FromUTF8(data.mediaFile), data.mediaPos);
  }

  // Saves go to the project, not to the copy that was opened.
  curTranscriptPath = wxString::FromUTF8(data.lastProject);
  if (!curTranscriptPath.empty()) {
    recent->replaceFirst(curTranscriptPath);
  } else if (mainPrefs) {
    recoveredFrom = wxString::FromUTF8(data.formerProject);
    setLastFolder(lastPath);
    for (int n = 1; n <= recent->getMaxFiles(); ++n)
      mainPrefs->ChangePref(PreferenceManager::createKey(recent->getPrefix(), n),
                            n <= static_cast<int>(recentPaths.size()) ? recentPaths[n - 1]
                                                                      : wxString());
    recent->addPathsFromPreferences();
  }

  // The recovered work is this instance's work now: a second crash recovers the same.
  if (data.dirty && !isEmptyTranscript()) markDirty();
  record(isDirty() ? "DIRTY" : "CLEAN");
  // Until this instance's record is on disk, the old one is the only record of the work.
  return !CrashGuard::getInstance()->writePending();
}
