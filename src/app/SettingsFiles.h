// Keeps "prefs.pref" and "hotkeys.pref" on disk as the run changes them: every change of
// a setting, a hotkey or an autotext abbreviation is written within a second or two
// (DeferredSave), through the stores' own safe save, so a crash or a kill loses none of
// them. The abbreviations go into the settings before each write of "prefs.pref", and the
// speakers' hotkeys are written by position, as the exit stores them. ZtApp builds it once
// the settings are loaded, hands it the hotkeys once they are, and writes through it at
// the end. User-interface thread only.
#pragma once

#include <memory>

#include "core/DeferredSave.h"

class AutotextMnemonics;
class PreferenceManager;

class SettingsFiles {
 public:
  SettingsFiles(PreferenceManager& prefs, AutotextMnemonics& mnemonics);
  ~SettingsFiles();
  SettingsFiles(const SettingsFiles&) = delete;
  SettingsFiles& operator=(const SettingsFiles&) = delete;

  void watchHotkeys(PreferenceManager& hotkeys);

  // Written at once, changed or not (the end of the run); true when written.
  bool writeHotkeysNow();
  bool writePrefsNow();

 private:
  bool writePrefs(wxString& error);
  static bool saveStore(PreferenceManager& store, wxString& error);

  PreferenceManager& prefs;
  AutotextMnemonics& mnemonics;
  DeferredSave prefsSave;
  PreferenceManager* hotkeys = nullptr;
  std::unique_ptr<DeferredSave> hotkeysSave;
};
