// The autotext abbreviations: which abbreviation belongs to which autotext row and which
// row an abbreviation expands to. The row texts live in mainPrefs ("AUTOTEXT_n"); this
// store keeps only the abbreviations and persists them as "AUTOTEXT_MNEMONIC_n" (n
// without leading zeros, 0 upward without gaps). The application loads it at start-up
// and writes it back before every save of the settings (soon after each change, and at
// exit); the editors read it while typing, the autotext page edits it.
// Process-wide (getInstance), never freed; user-interface thread only.
#pragma once

#include <functional>
#include <map>

#include <wx/string.h>

class Mnemonics {
 public:
  static constexpr int MAX_KEYS = 64000;

  static Mnemonics* getInstance();

  // Abbreviations compare exactly (case matters).
  bool isMnemonic(const wxString& text) const;
  // The current text of the row the abbreviation expands to; empty when none.
  wxString getText(const wxString& mnemonic) const;
  wxString getMnemonic(int index) const;
  // Gives the row an abbreviation (an empty one only removes the row's abbreviation). A
  // duplicate is accepted and then expands to this row.
  void setMnemonic(int index, const wxString& mnemonic);
  // Takes the row's abbreviation away; an abbreviation still held by other rows then
  // expands to the highest of them.
  void removeMnemonic(int index);
  // Empties the store; the keys read at start-up are still removed by the next save.
  void clear();

  void loadFromPrefs();
  // Writes the abbreviations into mainPrefs; saving the file is the caller's business.
  // Keys this store read or wrote before that no row needs any more are removed, so it
  // may be called any number of times in a run.
  void saveToPrefs();
  // Called after every change of an abbreviation (not by loading); empty: none.
  void setChangeHook(std::function<void()> hook) { changeHook = std::move(hook); }

  int getLoadedKeyCount() const { return loadedKeyCount; }

  // For tests: a store of its own.
  Mnemonics() = default;

 private:
  std::map<int, wxString> mnemonicsByIndex;
  std::map<wxString, int> indicesByMnemonic;
  int loadedKeyCount = -1;
  // The keys 0 .. n-1 that the last saveToPrefs wrote.
  int writtenKeyCount = 0;
  std::function<void()> changeHook;

  void eraseMnemonic(int index);
  void changed() const {
    if (changeHook) changeHook();
  }
};
