// The text of a language key in the chosen language; empty before the texts are loaded.
#pragma once

#include <wx/string.h>

#include "core/AppGlobals.h"
#include "core/PreferenceManager.h"

inline wxString uiText(const wxString& key) {
  return languagePrefs ? languagePrefs->GetPref(key) : wxString();
}
