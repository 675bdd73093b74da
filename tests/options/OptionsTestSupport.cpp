/*
 * Fills and tears down the global preference stores, measures what is drawn on the screen, and
 * feeds synthetic keys to the option page tests. An OptionStores object has to outlive whatever
 * reads mainPrefs, hotKeyPrefs or languagePrefs, since its destructor deletes them. An image from
 * screenShot can go on to inkBounds to find the text in it, and tapKey sends both halves of a key
 * stroke through pressKey.
 */
#include "OptionsTestSupport.h"

#include <cstdlib>

#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/window.h>

#include "core/AppGlobals.h"
#include "core/Fonts.h"
#include "core/GlobalEventManager.h"
#include "core/PreferenceManager.h"
#include "input/KeyUtils.h"
#include "translations/TextTables.h"

namespace zt::test {

OptionStores::OptionStores() {
  Fonts::initFonts();
  mainPrefs = new PreferenceManager(wxFileName());
  hotKeyPrefs = new PreferenceManager(wxFileName());
  languagePrefs = new PreferenceManager(wxFileName());
  // The texts must be in place before the label loops below, which look their labels up in
  // languagePrefs.
  languagePrefs->SetPreferences(*initEnglishTexts());
  for (const auto& entry : KeyUtils::getDefaultHotkeys())
    hotKeyPrefs->Add(entry.first, entry.second, false);
  for (const auto& entry : KeyUtils::getDefaultHotkeyLabels())
    hotKeyPrefs->AddLabel(entry.first, languagePrefs->GetPref(entry.second));
  for (int i = 0; i < 10; ++i)
    hotKeyPrefs->AddLabel(PreferenceManager::createKey("AUTOTEXTKEY_", i),
                          wxString::Format(languagePrefs->GetPref("AUTOTEXT_LABEL"), i));
  mainPrefs->Add("FS_FUNCTION01", "REWIND_HOTKEY", true);
  mainPrefs->Add("FS_FUNCTION02", "PLAY_HOTKEY", true);
  mainPrefs->Add("FS_FUNCTION03", "FORWARD_HOTKEY", true);
  mainPrefs->Add("FS_FUNCTION04", "TIMESTAMP_HOTKEY", true);
}

OptionStores::~OptionStores() {
  delete mainPrefs;
  delete hotKeyPrefs;
  delete languagePrefs;
  mainPrefs = hotKeyPrefs = languagePrefs = nullptr;
}

wxImage screenShot(const wxRect& area) {
  wxBitmap shot(area.width, area.height, 24);
  {
    wxScreenDC screen;
    // This DC goes out of scope before ConvertToImage runs, which releases the bitmap selected
    // into it.
    wxMemoryDC dc(shot);
    dc.Blit(0, 0, area.width, area.height, &screen, area.x, area.y);
  }
  return shot.ConvertToImage();
}

wxRect inkBounds(const wxImage& image, const wxColour& paper) {
  const int paperLevel = (paper.Red() + paper.Green() + paper.Blue()) / 3;
  wxRect bounds;
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = 0; x < image.GetWidth(); ++x) {
      const int level = (image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y)) / 3;
      // On white paper (level 255) a pixel of level 195 counts as ink, while one of 196 is
      // skipped.
      if (std::abs(paperLevel - level) < 60) continue;
      bounds = bounds.IsEmpty() ? wxRect(x, y, 1, 1) : bounds.Union(wxRect(x, y, 1, 1));
    }
  return bounds;
}

void pressKey(wxEventType type, int keyCode, int modifiers) {
  // Focus is looked up for each event, so if the key down moves it, the key up goes to the new
  // window.
  wxWindow* target = wxWindow::FindFocus();
  wxKeyEvent event(type);
  event.SetEventObject(target);
  if (target) event.SetId(target->GetId());
  event.m_keyCode = keyCode;
  event.SetControlDown(modifiers & wxMOD_CONTROL);
  event.SetShiftDown(modifiers & wxMOD_SHIFT);
  event.SetAltDown(modifiers & wxMOD_ALT);
  if (!GlobalEventManager::handleEvent(event, nullptr)) return;
  if (target) target->GetEventHandler()->ProcessEvent(event);
}

void tapKey(int keyCode, int modifiers) {
  pressKey(wxEVT_KEY_DOWN, keyCode, modifiers);
  pressKey(wxEVT_KEY_UP, keyCode, modifiers);
}

}  // namespace zt::test
