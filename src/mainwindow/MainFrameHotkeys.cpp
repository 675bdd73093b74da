// MainFrame::initDefaultHotkeys: the factory bindings and their translated labels, put into
// hotKeyPrefs before "hotkeys.pref" is loaded over them.
#include "mainwindow/MainFrame.h"

#include "core/AppGlobals.h"
#include "core/PreferenceManager.h"
#include "core/TextConversions.h"
#include "input/KeyUtils.h"

void MainFrame::initDefaultHotkeys() {
  wxCHECK_RET(hotKeyPrefs && languagePrefs, "hotkey and language stores must exist");

  // Value and default of every binding; none is resettable with the main settings.
  for (const auto& [action, hotkey] : KeyUtils::getDefaultHotkeys())
    hotKeyPrefs->Add(action, hotkey, false);

  // Labels are never saved: they follow the language chosen at each start.
  for (const auto& [action, labelKey] : KeyUtils::getDefaultHotkeyLabels())
    hotKeyPrefs->AddLabel(action, languagePrefs->GetPref(labelKey));

  // Autotext rows are numbered from 1, as on the hotkey options page.
  const wxString autotextLabel = languagePrefs->GetPref("AUTOTEXT_LABEL");
  for (int i = 0; i <= 9; ++i)
    hotKeyPrefs->AddLabel(PreferenceManager::createKey("AUTOTEXTKEY_", i),
                          numberedLabel(autotextLabel, i + 1));
}
