/*
 * Defines the shared preference manager pointers, null until something assigns them.
 */
#include "app/AppGlobals.h"

PreferenceManager* mainPrefs = nullptr;
PreferenceManager* hotKeyPrefs = nullptr;
PreferenceManager* languagePrefs = nullptr;
