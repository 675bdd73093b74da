/*
 * Keeps the texts and abbreviations of the numbered rows in step across the two stores. A row
 * exists by its text key, not by its value, so an empty text is still a row. Renumbering relies on
 * the caller's row count, and the caller reloads its row windows afterwards.
 */
#include "editor/AutoTextList.h"

#include "core/PreferenceManager.h"
#include "editor/Mnemonics.h"

#include <algorithm>

AutoTextList::AutoTextList(PreferenceManager& prefs, Mnemonics& mnemonics)
    : prefs(prefs), mnemonics(mnemonics) {}

namespace {
constexpr char TEXT_PREFIX[] = "AUTOTEXT_";

bool isDigit(wxUniChar c) { return c >= '0' && c <= '9'; }
}  // namespace

wxString AutoTextList::textKey(int index) {
  return PreferenceManager::createKey(TEXT_PREFIX, index);
}

int AutoTextList::countStoredRows() const {
  // With keys 0, 1 and 3 present this gives 2.
  int count = 0;
  while (prefs.keyExists(textKey(count))) ++count;
  return count;
}

bool AutoTextList::anyTextStored() const {
  for (const wxString& key : prefs.keysStartingWith(TEXT_PREFIX)) {
    // Only the prefix and a number: the abbreviations' keys begin with it too.
    const wxString index = key.Mid(sizeof(TEXT_PREFIX) - 1);
    const bool numbered = !index.empty() && std::all_of(index.begin(), index.end(), isDigit);
    if (numbered && !prefs.GetPref(key).empty()) return true;
  }
  return false;
}

void AutoTextList::removeRow(int index, int rowCount) {
  if (index < 0 || index >= rowCount) return;
  // Texts A, B, C with index 0 removed become B, A, C and then B, C, A; the loop further down
  // drops the last.
  for (int from = index + 1; from < rowCount; ++from) {
    const int to = from - 1;
    mnemonics.setMnemonic(to, mnemonics.getMnemonic(from));
    // Swapped, not copied: each value changes once, so the observers of the text keys
    // (the hotkey page's tooltips) hear of every row that changed.
    const wxString upper = prefs.GetPref(textKey(to));
    const wxString lower = prefs.GetPref(textKey(from));
    prefs.ChangePref(textKey(to), lower);
    prefs.ChangePref(textKey(from), upper);
  }
  // Leftover keys directly behind the last row go as well, up to the first missing number.
  for (int k = rowCount - 1; prefs.keyExists(textKey(k)); ++k) {
    prefs.Remove(textKey(k));
    mnemonics.removeMnemonic(k);
  }
}

void AutoTextList::clearRows(int rowCount) {
  for (int i = 0; i < rowCount; ++i) prefs.Remove(textKey(i));
  mnemonics.clear();
}

void AutoTextList::replaceRows(int rowCount, const std::vector<AutoTextEntry>& entries) {
  // Cleared first, so that 5 rows replaced by 3 entries leave no keys 3 and 4 behind.
  clearRows(rowCount);
  int n = 0;
  for (const AutoTextEntry& entry : entries) {
    prefs.Add(textKey(n), entry.text, false);
    mnemonics.setMnemonic(n, entry.mnemonic);
    ++n;
  }
}

std::vector<AutoTextEntry> AutoTextList::entries(int rowCount) const {
  std::vector<AutoTextEntry> result;
  // A negative count would turn into a huge unsigned size.
  result.reserve(rowCount > 0 ? rowCount : 0);
  for (int i = 0; i < rowCount; ++i)
    result.push_back(AutoTextEntry{prefs.GetPref(textKey(i)), mnemonics.getMnemonic(i)});
  return result;
}

bool AutoTextList::replaceRowsFromFile(int rowCount, const wxString& path,
                                       std::vector<AutoTextEntry>& entries) {
  // Read into a local list, so `entries` too keeps its content when reading fails.
  std::vector<AutoTextEntry> read;
  if (!AutoTextPreset::readFile(path, read)) return false;
  replaceRows(rowCount, read);
  entries = std::move(read);
  return true;
}
