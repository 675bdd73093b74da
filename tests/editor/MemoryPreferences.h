// The three preference stores as in-memory stores of the test's own (no file behind
// them), set as the program's globals and removed again; editor tests fill in the keys
// they need between the two.
#pragma once

#include "core/AppGlobals.h"
#include "core/Fonts.h"
#include "core/PreferenceManager.h"

#include <wx/filename.h>

namespace zt::test {

inline void installMemoryPreferences() {
  mainPrefs = new PreferenceManager(wxFileName());
  languagePrefs = new PreferenceManager(wxFileName());
  hotKeyPrefs = new PreferenceManager(wxFileName());
}

// The stores above with what every transcript-panel test starts from: the program's fonts,
// a plain 12-point basic style in black and the default stamp format.
inline void installPanelPreferences() {
  Fonts::initFonts();
  installMemoryPreferences();
  mainPrefs->ChangePref("TEXTPANEL_BASIC_FONT", "Sans:12:0:0:0");
  mainPrefs->ChangePref("TEXTPANEL_BASIC_COLOUR", "0,0,0");
  mainPrefs->ChangePref("TIMESTAMP_FORMAT", "#HH:MM:SS-m#");
}

inline void removeMemoryPreferences() {
  delete hotKeyPrefs;
  delete languagePrefs;
  delete mainPrefs;
  hotKeyPrefs = languagePrefs = mainPrefs = nullptr;
}

}  // namespace zt::test
