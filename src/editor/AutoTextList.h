// The stored side of the autotext list, without windows: row i's text is the value of
// "AUTOTEXT_i" in a preference store and its abbreviation lives in a Mnemonics store.
// Rows are numbered 0, 1, 2, ... without gaps. The autotext page does every change of the
// numbering through this class and then brings its row windows up to date. Holds only
// references to the two stores; user-interface thread only.
#pragma once

#include "editor/AutoTextPreset.h"

#include <vector>

#include <wx/string.h>

class Mnemonics;
class PreferenceManager;

class AutoTextList {
 public:
  AutoTextList(PreferenceManager& prefs, Mnemonics& mnemonics);

  // "AUTOTEXT_" and the index.
  static wxString textKey(int index);

  // The number of text keys "AUTOTEXT_0", "AUTOTEXT_1", ... up to the first missing one.
  int countStoredRows() const;

  // Whether any text key holds a text, also one beyond a gap in the numbering, which the
  // rows do not reach but the autotext hotkeys do.
  bool anyTextStored() const;

  // Removes row `index` of `rowCount` rows and closes the gap: every later row moves up
  // one place with its text and abbreviation, the removed row's text wanders to the old
  // last index, and from there on every text key (and its abbreviation) is removed.
  void removeRow(int index, int rowCount);

  // Removes the text keys of rows 0 .. rowCount - 1 and every abbreviation.
  void clearRows(int rowCount);

  // Replaces `rowCount` rows by the entries: clearRows, then one text key (value and
  // default) and abbreviation per entry.
  void replaceRows(int rowCount, const std::vector<AutoTextEntry>& entries);

  // Reads the preset file whole (by its extension) and only then replaces the rows; when
  // it cannot be read nothing stored changes and false is returned. `entries` receives the
  // rows read.
  bool replaceRowsFromFile(int rowCount, const wxString& path,
                           std::vector<AutoTextEntry>& entries);

  // Rows 0 .. rowCount - 1 as entries, for a preset.
  std::vector<AutoTextEntry> entries(int rowCount) const;

 private:
  PreferenceManager& prefs;
  Mnemonics& mnemonics;
};
