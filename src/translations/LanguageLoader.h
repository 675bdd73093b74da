// Fills the language store once at start-up: asks for the language when none has been
// chosen yet ("LANGUAGE" is "NONE"), copies the English base table into the store and lays
// the chosen language's overlay over it, so that every key has a text.
#pragma once

#include <vector>

#include "translations/TextTables.h"

class LanguageChooser;

// settings holds "LANGUAGE"; texts is the language store to fill.
void loadLanguage(PreferenceManager& settings, PreferenceManager& texts,
                  LanguageChooser& chooser);
// The same with a given set of overlays in place of the built-in ones.
void loadLanguage(PreferenceManager& settings, PreferenceManager& texts,
                  LanguageChooser& chooser, const std::vector<LanguageOverlay>& overlays);
