/*
 * Settles the language code in the settings first, then fills the text store in two layers:
 * English, and at most one overlay.
 */
#include "translations/LanguageLoader.h"

#include "core/PreferenceKeys.h"
#include "core/PreferenceManager.h"
#include "translations/LanguageChooser.h"
#include "translations/TextTables.h"

void loadLanguage(PreferenceManager& settings, PreferenceManager& texts,
                  LanguageChooser& chooser) {
  loadLanguage(settings, texts, chooser, languageOverlays());
}

void loadLanguage(PreferenceManager& settings, PreferenceManager& texts,
                  LanguageChooser& chooser, const std::vector<LanguageOverlay>& overlays) {
  if (settings.GetPref(LANGUAGE) == "NONE") {
    wxString code = chooser.chooseLanguage();
    // An empty answer leaves "NONE" stored, so the question comes again on the next start.
    if (!code.empty()) settings.ChangePref(LANGUAGE, code);
  }

  // English has to go in first, since a later layer replaces the texts of the keys it shares.
  texts.SetPreferences(*initEnglishTexts());

  const wxString language = settings.GetPref(LANGUAGE);
  for (const LanguageOverlay& overlay : overlays) {
    if (language == overlay.code) {
      if (overlay.build) texts.SetPreferences(*overlay.build());
      break;
    }
  }
}
