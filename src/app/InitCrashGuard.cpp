/*
 * Passes the CrashGuard singleton, the autosave folder and a recovery callback to
 * runCrashRecovery.
 */
#include "core/AppGlobals.h"
#include "core/CrashGuard.h"
#include "app/CrashRecovery.h"
#include "core/PreferenceKeys.h"
#include "core/PreferenceManager.h"
#include "mainwindow/MainFrame.h"

void initCrashGuard(MainFrame* mainFrame, bool fileOpened) {
  // Without main preferences the folder is passed as an empty string.
  const wxString autosaveDir = mainPrefs ? mainPrefs->GetPref(AUTOSAVE_DIR) : wxString();
  runCrashRecovery(*CrashGuard::getInstance(), autosaveDir, fileOpened, mainFrame,
                   [mainFrame](LockfileData data) {
                     // Without a main frame the callback returns false.
                     return mainFrame && mainFrame->recoverProject(std::move(data));
                   });
}
