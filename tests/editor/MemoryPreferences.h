// The three preference stores as in-memory stores of the test's own (no file behind
// them), set as the program's globals and removed again; editor tests fill in the keys
// they need between the two.
#pragma once

#include "core/AppGlobals.h"
#include "core/PreferenceManager.h"

#include <wx/filename.h>

namespace zt::test {

inline void installMemoryPreferences() {
  mainPrefs = new PreferenceManager(wxFileName());
  languagePrefs = new PreferenceManager(wxFileName());
  hotKeyPrefs = new PreferenceManager(wxFileName());
}

inline void removeMemoryPreferences() {
  delete hotKeyPrefs;
  delete languagePrefs;
  delete mainPrefs;
  hotKeyPrefs = languagePrefs = mainPrefs = nullptr;
}

}  // namespace zt::test
