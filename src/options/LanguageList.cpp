/*
 * The first call pairs the code and name constants by index and sorts the pairs by name; later
 * calls return a reference to the same static list.
 */
#include "options/LanguageList.h"

#include <algorithm>

#include "core/PreferenceKeys.h"

const std::vector<LanguageEntry>& builtInLanguages() {
  static const std::vector<LanguageEntry> languages = [] {
    std::vector<LanguageEntry> list;
    for (int i = 0; i < LANGUAGE_COUNT; ++i) list.emplace_back(LANGUAGE_CODES[i], LANGUAGE_NAMES[i]);
    std::sort(list.begin(), list.end(), [](const LanguageEntry& a, const LanguageEntry& b) {
      return a.second.Cmp(b.second) < 0;
    });
    return list;
  }();
  return languages;
}
