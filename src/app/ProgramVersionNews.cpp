/*
 * Compares the version last announced with the running one, shows the news dialog when the major
 * or minor number rose, and then records the running version.
 */
#include "app/ProgramVersionNews.h"

#include "app/SemVer.h"
#include "core/AppGlobals.h"
#include "core/PreferenceKeys.h"
#include "core/PreferenceManager.h"
#include "dialogs/VersionNewsDlg.h"

bool ProgramVersionNews::isNewerLine(const wxString& seen, const wxString& running) {
  // utf8_string never fails; a hand-edited text simply parses to what it can.
  const semver::v2::Version old(seen.utf8_string()), now(running.utf8_string());
  // From 2.3.1 to 2.3.9 is false, from 2.3.9 to 2.4.0 true.
  return now.major > old.major || (now.major == old.major && now.minor > old.minor);
}

void ProgramVersionNews::showIfNew(wxWindow* parent) {
  if (!mainPrefs) return;
  if (!isNewerLine(mainPrefs->GetPref(NEWS_HINT_VERSION), mainPrefs->GetPref(LAST_VERSION)))
    return;
  VersionNewsDlg::show(parent, mainPrefs->GetPref(LANGUAGE));
  // mainPrefs is a global, so it is tested again after the dialog.
  if (mainPrefs) mainPrefs->ChangePref(NEWS_HINT_VERSION, mainPrefs->GetPref(LAST_VERSION));
}
