// The built-in text tables: the English base table with every translation key and, per
// language, an overlay holding the translated texts of part of those keys. A table is built
// only when it is applied and freed right after it has been copied into languagePrefs.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "core/PreferenceManager.h"

struct TextEntry {
  const wchar_t* key;
  const wchar_t* text;
};

struct TextTable {
  const TextEntry* entries;
  std::size_t count;
};

// A new map holding every entry of the table.
std::unique_ptr<preferenceMap> buildTextTable(TextTable table);

// The English texts: every key of the program, none empty.
TextTable englishTextEntries();
std::unique_ptr<preferenceMap> initEnglishTexts();

using TextTableBuilder = std::unique_ptr<preferenceMap> (*)();

struct LanguageOverlay {
  const char* code;
  // Null while the language has no table of its own: its texts are then all English.
  TextTableBuilder build;
};

// The ten overlays in the order the language loading compares their codes.
const std::vector<LanguageOverlay>& languageOverlays();
