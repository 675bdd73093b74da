// The defaults of every main setting, registered in a store before "prefs.pref" is read, so
// that a key the file lacks still has a value; and which keys the reset of the options
// brings back. Start-up (ZtApp::initSimplePrefs) runs it once, after the shared fonts are
// built and before any observer is registered.
#pragma once

#include <wx/font.h>
#include <wx/string.h>

class PreferenceManager;

class DefaultSettings {
 public:
  // Registers the 45 defaults in `prefs`, in their fixed order; `basicFont` is the editor's
  // default font, `documentsDir` the default of "LAST_PATH".
  static void initSimplePrefs(PreferenceManager& prefs, const wxFont& basicFont,
                              const wxString& documentsDir);
  // The program's form: mainPrefs (which must exist), Fonts::LARGE_FONT and the user's
  // documents folder from the toolkit's standard paths.
  static void initSimplePrefs();

  DefaultSettings() = delete;
};
