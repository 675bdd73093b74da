#include "app/SettingsFiles.h"

#include "app/StartupServices.h"
#include "core/PreferenceManager.h"
#include "core/SystemErrorText.h"
#include "options/SpeakerHotkeys.h"
#include "speakers/SpeakerManager.h"

SettingsFiles::SettingsFiles(PreferenceManager& prefs, AutotextMnemonics& mnemonics)
    : prefs(prefs),
      mnemonics(mnemonics),
      prefsSave(prefs.getFile().GetFullPath(),
                [this](wxString& error) { return writePrefs(error); }) {
  prefs.setChangeHook([this] { prefsSave.noteChange(); });
  mnemonics.onChange([this] { prefsSave.noteChange(); });
}

SettingsFiles::~SettingsFiles() {
  prefs.setChangeHook({});
  mnemonics.onChange({});
  if (hotkeys) {
    hotkeys->setChangeHook({});
    hotkeys->setSaveAdjustment({});
  }
}

void SettingsFiles::watchHotkeys(PreferenceManager& store) {
  hotkeys = &store;
  hotkeysSave = std::make_unique<DeferredSave>(
      store.getFile().GetFullPath(), [&store](wxString& error) { return saveStore(store, error); });
  store.setChangeHook([this] { hotkeysSave->noteChange(); });
  // During the run each speaker's binding lies under the number the speaker got when it
  // was made; the next start gives its speakers the bindings by position.
  store.setSaveAdjustment([](preferenceMap& values) {
    SpeakerHotkeys::arrangeByPosition(values,
                                      SpeakerManager::getInstance()->getKnownSpeakers());
  });
}

bool SettingsFiles::writePrefs(wxString& error) {
  mnemonics.saveToPrefs();
  return saveStore(prefs, error);
}

bool SettingsFiles::saveStore(PreferenceManager& store, wxString& error) {
  if (store.Save(&error)) return true;
  // The user reads the system's own words, in the interface's language where the C
  // library has it; the store's log line keeps the step that failed.
  if (store.saveError() != 0) error = systemErrorText(store.saveError());
  return false;
}

bool SettingsFiles::writeHotkeysNow() { return hotkeysSave ? hotkeysSave->writeNow() : false; }

bool SettingsFiles::writePrefsNow() { return prefsSave.writeNow(); }
