// MainFrame::initDefaultHotkeys: the factory bindings and their translated labels, put into
// hotKeyPrefs before "hotkeys.pref" is loaded over them.
#include "mainwindow/MainFrame.h"

#include "core/AppGlobals.h"
#include "core/PreferenceManager.h"
#include "input/KeyUtils.h"

namespace {

// The autotext label text carries one "%d" for the row number ("%%" for a percent sign).
// The text comes from a translation table, so it is never used as a format string: a stray
// "%s" in a translation must not crash start-up; it stays as written.
wxString numberedLabel(const wxString& text, int number) {
  wxString out;
  bool numbered = false;
  for (size_t i = 0; i < text.length(); ++i) {
    if (text[i] == '%' && i + 1 < text.length()) {
      if (text[i + 1] == '%') {
        out += '%';
        ++i;
        continue;
      }
      if (text[i + 1] == 'd' && !numbered) {
        out << number;
        numbered = true;
        ++i;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

}  // namespace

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
