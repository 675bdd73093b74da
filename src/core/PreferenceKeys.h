// The constants the whole program shares: language codes and names, the keys of the main
// and hotkey preference stores, the translation keys of the hotkey labels, the program
// version and the colour palette. The texts are what the stores write to their files and
// look up, so they are used exactly as they stand. Every including file holds its own
// copies, ready before any of its other static objects.
#pragma once

#include "core/PreferenceKeysLanguages.h"
#include "core/PreferenceKeysMain.h"
#include "core/PreferenceKeysHotkeys.h"

static const wxString PROGRAM_VERSION = wxT("7.0.6");

#include "core/PreferenceKeysColours.h"
