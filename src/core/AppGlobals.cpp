/*
 * Defines the three global store pointers, null until they are assigned.
 */
#include "core/AppGlobals.h"

PreferenceManager* mainPrefs = nullptr;
PreferenceManager* hotKeyPrefs = nullptr;
PreferenceManager* languagePrefs = nullptr;
