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

// The overlays of the other languages: each lists its pairs once and holds only keys of the
// English table.
TextTable germanTextEntries();
std::unique_ptr<preferenceMap> initGermanTexts();
TextTable spanishTextEntries();
std::unique_ptr<preferenceMap> initSpanishTexts();
TextTable italianTextEntries();
std::unique_ptr<preferenceMap> initItalianTexts();
TextTable portugueseTextEntries();
std::unique_ptr<preferenceMap> initPortugueseTexts();
TextTable persianTextEntries();
std::unique_ptr<preferenceMap> initPersianTexts();
TextTable frenchTextEntries();
std::unique_ptr<preferenceMap> initFrenchTexts();
TextTable dutchTextEntries();
std::unique_ptr<preferenceMap> initDutchTexts();
TextTable polishTextEntries();
std::unique_ptr<preferenceMap> initPolishTexts();
TextTable tibetanTextEntries();
std::unique_ptr<preferenceMap> initTibetanTexts();
TextTable russianTextEntries();
std::unique_ptr<preferenceMap> initRussianTexts();

using TextTableBuilder = std::unique_ptr<preferenceMap> (*)();

struct LanguageOverlay {
  const char* code;
  // Null while the language has no table of its own: its texts are then all English.
  TextTableBuilder build;
};

// The ten overlays in the order the language loading compares their codes.
const std::vector<LanguageOverlay>& languageOverlays();
