/*
 * Converts the static entry arrays into maps owned by the caller and pairs language codes with
 * their builders.
 */
#include "translations/TextTables.h"

std::unique_ptr<preferenceMap> buildTextTable(TextTable table) {
  auto map = std::make_unique<preferenceMap>();
  // A key listed twice would keep its later text.
  for (std::size_t i = 0; i < table.count; ++i)
    (*map)[table.entries[i].key] = table.entries[i].text;
  return map;
}

const std::vector<LanguageOverlay>& languageOverlays() {
  // Built on the first call; only function pointers are stored, so no text table is created here.
  static const std::vector<LanguageOverlay> overlays = {
      {"de", initGermanTexts},     {"es", initSpanishTexts}, {"it", initItalianTexts},
      {"pt", initPortugueseTexts}, {"fa", initPersianTexts}, {"fr", initFrenchTexts},
      {"nl", initDutchTexts},      {"pl", initPolishTexts},  {"bo", initTibetanTexts},
      {"ru", initRussianTexts}};
  return overlays;
}
