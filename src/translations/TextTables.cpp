#include "translations/TextTables.h"

std::unique_ptr<preferenceMap> buildTextTable(TextTable table) {
  auto map = std::make_unique<preferenceMap>();
  for (std::size_t i = 0; i < table.count; ++i)
    (*map)[table.entries[i].key] = table.entries[i].text;
  return map;
}

const std::vector<LanguageOverlay>& languageOverlays() {
  // Each language's table is added here with its builder.
  static const std::vector<LanguageOverlay> overlays = {
      {"de", nullptr}, {"es", nullptr}, {"it", nullptr}, {"pt", nullptr}, {"fa", nullptr},
      {"fr", nullptr}, {"nl", nullptr}, {"pl", nullptr}, {"bo", nullptr}, {"ru", nullptr}};
  return overlays;
}
