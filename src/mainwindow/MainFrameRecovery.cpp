// MainFrame::recoverProject: reopening the work of an instance that did not end normally.
#include "core/CrashGuard.h"
#include "core/LockfileData.h"
#include "mainwindow/MainFrame.h"

void MainFrame::recoverProject(LockfileData data) {
  // Both loaders report their own failures to the user.
  loadFile(wxString::FromUTF8(data.lastSave), false);
  if (!data.mediaFile.empty()) loadMedia(wxString::FromUTF8(data.mediaFile), data.mediaPos);

  // The recovered work is this instance's work now: record it, so that a crash before
  // the next save can still be recovered from here.
  CrashGuard* guard = CrashGuard::getInstance();
  guard->write("LAST_PROJECT", data.lastProject);
  guard->write("LAST_SAVE", data.lastSave);
  guard->write("MEDIA_FILE", data.mediaFile);
  guard->write("MEDIA_POS", data.mediaPos);
  guard->write("DIRTY_STATE", std::string(data.dirty ? "DIRTY" : "CLEAN"));
}
