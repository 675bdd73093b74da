/*
 * Keeps two maps in step: one from row to abbreviation, one from abbreviation to the row it
 * expands to, since several rows may hold the same one. Lookups take the row's text from mainPrefs
 * at that moment, so an edited text needs no update here. Setting and removing go through
 * eraseMnemonic and then signal the change hook; loading rebuilds both maps silently, and saving
 * writes out the first.
 */
#include "editor/Mnemonics.h"

#include <algorithm>

#include "core/AppGlobals.h"
#include "core/PreferenceManager.h"

namespace {
const wxString TEXT_PREFIX = "AUTOTEXT_";
const wxString MNEMONIC_PREFIX = "AUTOTEXT_MNEMONIC_";
}  // namespace

Mnemonics* Mnemonics::getInstance() {
  static Mnemonics* instance = new Mnemonics();
  return instance;
}

bool Mnemonics::isMnemonic(const wxString& text) const {
  return indicesByMnemonic.find(text) != indicesByMnemonic.end();
}

wxString Mnemonics::getText(const wxString& mnemonic) const {
  auto it = indicesByMnemonic.find(mnemonic);
  if (it == indicesByMnemonic.end() || !mainPrefs) return wxString();
  return mainPrefs->GetPref(PreferenceManager::createKey(TEXT_PREFIX, it->second));
}

wxString Mnemonics::getMnemonic(int index) const {
  auto it = mnemonicsByIndex.find(index);
  return it == mnemonicsByIndex.end() ? wxString() : it->second;
}

void Mnemonics::removeMnemonic(int index) {
  if (mnemonicsByIndex.find(index) == mnemonicsByIndex.end()) return;
  eraseMnemonic(index);
  changed();
}

// Does not signal the change itself, so that setMnemonic can erase and insert and still signal
// once at most.
void Mnemonics::eraseMnemonic(int index) {
  auto own = mnemonicsByIndex.find(index);
  if (own == mnemonicsByIndex.end()) return;
  const wxString mnemonic = own->second;
  mnemonicsByIndex.erase(own);
  auto target = indicesByMnemonic.find(mnemonic);
  if (target == indicesByMnemonic.end() || target->second != index) return;
  // The abbreviation pointed here: hand it to the highest row that still holds it.
  indicesByMnemonic.erase(target);
  // The map runs in ascending row order and the last match wins: of rows 2 and 5, row 5 stays.
  for (const auto& entry : mnemonicsByIndex) {
    if (entry.second == mnemonic) indicesByMnemonic[mnemonic] = entry.first;
  }
}

void Mnemonics::setMnemonic(int index, const wxString& mnemonic) {
  const wxString before = getMnemonic(index);
  eraseMnemonic(index);
  if (!mnemonic.empty()) {
    mnemonicsByIndex[index] = mnemonic;
    indicesByMnemonic[mnemonic] = index;
  }
  // Only the rows' abbreviations are stored; which row a duplicate expands to is not.
  if (mnemonic != before) changed();
}

void Mnemonics::clear() {
  const bool hadAny = !mnemonicsByIndex.empty();
  mnemonicsByIndex.clear();
  indicesByMnemonic.clear();
  if (hadAny) changed();
}

void Mnemonics::loadFromPrefs() {
  mnemonicsByIndex.clear();
  indicesByMnemonic.clear();
  if (!mainPrefs) return;
  int i = 0;
  for (; i < MAX_KEYS; ++i) {
    const wxString key = PreferenceManager::createKey(MNEMONIC_PREFIX, i);
    if (!mainPrefs->keyExists(key)) break;
    const wxString value = mainPrefs->GetPref(key);
    eraseMnemonic(i);
    // An empty value stands for a row without an abbreviation; its key still counts as read and
    // the scan goes on.
    if (!value.empty()) {
      mnemonicsByIndex[i] = value;
      indicesByMnemonic[value] = i;
    }
  }
  loadedKeyCount = i;
}

void Mnemonics::saveToPrefs() {
  if (!mainPrefs) return;
  // Covers keys from either source: with 5 read and none written yet, keys 0 to 4 go; once 8 were
  // written, 0 to 7.
  for (int i = 0; i < std::max(loadedKeyCount, writtenKeyCount); ++i) {
    mainPrefs->Remove(PreferenceManager::createKey(MNEMONIC_PREFIX, i));
  }
  int highest = -1;
  for (const auto& entry : mnemonicsByIndex) {
    mainPrefs->Add(PreferenceManager::createKey(MNEMONIC_PREFIX, entry.first), entry.second,
                   false);
    highest = entry.first;
  }
  // Fill the gaps below the highest row, so that the next load, which stops at the first
  // missing key, reaches every abbreviation.
  for (int i = 0; i < highest; ++i) {
    // With abbreviations in rows 0 and 3, keys 1 and 2 get empty values here.
    const wxString key = PreferenceManager::createKey(MNEMONIC_PREFIX, i);
    if (!mainPrefs->keyExists(key)) mainPrefs->Add(key, wxString(), false);
  }
  writtenKeyCount = highest + 1;
}
