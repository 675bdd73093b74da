/*
 * Fills a preference store with the value each main setting has until something else sets it. The
 * form with parameters does the registering and takes the font and folder from its caller, so it
 * can also fill a store other than mainPrefs; the form without them passes in the program's own
 * objects. The last argument of each Add tells whether the options reset brings that key back.
 */
#include "core/DefaultSettings.h"

#include <wx/stdpaths.h>

#include "core/AppGlobals.h"
#include "core/PreferenceKeysMain.h"
#include "core/PreferenceKeysHotkeys.h"
#include "core/PreferenceManager.h"
#include "core/TextConversions.h"
#include "core/Fonts.h"

void DefaultSettings::initSimplePrefs(PreferenceManager& prefs, const wxFont& basicFont,
                                      const wxString& documentsDir) {
  // One text serves two keys: TEXTPANEL_BASIC_FONT gets it as it is and TIMESTAMP_FONT gets it
  // behind a "!", so both start from the same font.
  const wxString fontText = fontToText(basicFont);

  prefs.Add(PROXY, L"", false);
  prefs.Add(WINDOW_WIDTH, 1000, false);
  prefs.Add(WINDOW_HEIGHT, 500, false);
  prefs.Add(WINDOW_MAXIMIZED, false, false);
  prefs.Add(SHOW_BAR_LEFT, false, false);
  prefs.Add(PLAYER_SEEK, 2000, true);
  prefs.Add(PLAYER_VOL, 100, true);
  prefs.Add(PLAYER_RATE, 100, true);
  prefs.Add(TIMESTAMP_FORMAT, L"#HH:MM:SS-m#", false);
  // The "!" keeps the time-stamp font switched off while remembering a font for it.
  prefs.Add(TIMESTAMP_FONT, "!" + fontText, false);
  prefs.Add(TIMESTAMP_COLOUR, L"128,128,128", false);
  prefs.Add(TIMESTAMP_ON_PARASTART, false, true);
  prefs.Add(TIMESTAMP_ON_PARAEND, true, true);
  prefs.Add(NEWLINE_ON_PARAEND, true, true);
  prefs.Add(STATIC_PAGE_WIDTH, false, false);
  prefs.Add(SPEAKERCHANGE, true, true);
  prefs.Add(SPEAKERMARK, true, true);
  prefs.Add(APPLY_FONT_TO_PARA, false, true);
  prefs.Add(TEXTPANEL_BASIC_FONT, fontText, true);
  prefs.Add(TEXTPANEL_BASIC_COLOUR, L"0,0,0", true);
  prefs.Add(LAST_PATH, documentsDir, false);
  // Each turn adds a pair of keys, so the loop accounts for 8 of the 45 defaults. They start empty
  // and stay out of the reset.
  for (int n = 1; n <= 4; ++n) {
    prefs.Add(PreferenceManager::createKey(LAST_TRANSCRIPT_, n), L"", false);
    prefs.Add(PreferenceManager::createKey(LAST_MEDIA_, n), L"", false);
  }
  prefs.Add(TEXTZOOMLEVEL, 0, true);
  prefs.Add(LANGUAGE, L"NONE", false);
  prefs.Add(OFFSET, false, false);
  prefs.Add(OFFSET_TIME, 0, false);
  prefs.Add(OFFSET_NEG, false, false);
  prefs.Add(AUTOSAVE, true, true);
  prefs.Add(VIDEO_ON_TOP, true, true);
  prefs.Add(AUTOSAVE_TIME, 5, true);
  prefs.Add(USE_WMP, false, true);
  prefs.Add(FS_FUNCTION01, REWIND_HOTKEY, true);
  prefs.Add(FS_FUNCTION02, PLAY_HOTKEY, true);
  prefs.Add(FS_FUNCTION03, FORWARD_HOTKEY, true);
  prefs.Add(FS_FUNCTION04, TIMESTAMP_HOTKEY, true);
  prefs.Add(SAVE_WITH_PARAGRAPH_NUMBERING, false, true);
  prefs.Add(SAVE_WITH_TIMESTAMPS, true, true);
  prefs.Add(PAGE_FORMAT, L"A4", true);
}

void DefaultSettings::initSimplePrefs() {
  // wxCHECK_RET returns in release builds too, so without a store nothing is registered and the
  // null pointer is not dereferenced below.
  wxCHECK_RET(mainPrefs, "mainPrefs must exist before its defaults are registered");
  initSimplePrefs(*mainPrefs, Fonts::LARGE_FONT, wxStandardPaths::Get().GetDocumentsDir());
}
