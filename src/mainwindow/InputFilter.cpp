/*
 * Decides for each event whether the toolkit goes on with it (SKIP) or stops (PROCESSED). filter()
 * runs its checks in a fixed order, and the first one that claims the event ends the run. Key
 * events that get through all of them reach matchHotkeys(), which compares them with the current
 * bindings and calls the target. lastLeftDownObject links a left press to its release across
 * calls, so that a lock taken in between does not cut the pair apart.
 */
#include "mainwindow/InputFilter.h"

#include <wx/window.h>

#include "core/AppGlobals.h"
#include "core/DesktopLauncher.h"
#include "core/GlobalEventManager.h"
#include "core/PreferenceManager.h"
#include "input/KeyPickerRules.h"
#include "input/KeyUtils.h"
#include "speakers/Speaker.h"
#include "speakers/SpeakerManager.h"

namespace {
// The order is a priority: when two of these actions share a binding, the earlier one runs, since
// matchHotkeys() stops at the first match.
const wxString GLOBAL_HOTKEYS[] = {
    "COPY_TIME_KEY",     "PLAYPAUSE_HOTKEY", "KEY_FOCUS_COMMENT",   "KEY_FOCUS_EDITOR",
    "PLAY_HOTKEY",       "REWIND_HOTKEY",    "FORWARD_HOTKEY",      "JUMP_KEY",
    "PLAY_ON_POS_HOTKEY", "STOP_HOTKEY",     "TIMESTAMP_HOTKEY",    "TIMESTAMP_AREA_HOTKEY",
    "TIMESTAMP_DURATION_HOTKEY", "SAVE_KEY", "SAVEAS_KEY",          "LOAD_KEY",
    "NEW_KEY",           "FULLSCREEN_KEY",   "WAVE_MINUS_KEY",      "WAVE_PLUS_KEY"};

wxString binding(const wxString& key) { return hotKeyPrefs ? hotKeyPrefs->GetPref(key) : wxString(); }

bool matches(const wxString& key, const wxKeyEvent& event) {
  return KeyUtils::isKeyCodeEQString(binding(key), event);
}

}  // namespace

InputFilter::InputFilter()
    : linkOpener([](const wxString& url) { DesktopLauncher::get().openAddress(url); }) {}

const wxString* InputFilter::globalHotkeys(std::size_t* count) {
  if (count) *count = sizeof(GLOBAL_HOTKEYS) / sizeof(GLOBAL_HOTKEYS[0]);
  return GLOBAL_HOTKEYS;
}

bool InputFilter::isLockType(wxEventType type) {
  return type == wxEVT_LEFT_DOWN || type == wxEVT_LEFT_UP || type == wxEVT_MIDDLE_DOWN ||
         type == wxEVT_MIDDLE_UP || type == wxEVT_RIGHT_DOWN || type == wxEVT_RIGHT_UP ||
         type == wxEVT_LEFT_DCLICK || type == wxEVT_MIDDLE_DCLICK ||
         type == wxEVT_RIGHT_DCLICK || type == wxEVT_CHAR || type == wxEVT_KEY_DOWN ||
         type == wxEVT_KEY_UP || type == wxEVT_CLOSE_WINDOW ||
         // GTK runs a window's accelerators (the editors' Ctrl+C, V, Z...) after the char
         // hook and before the key-down: only a withheld char hook stops them.
         type == wxEVT_CHAR_HOOK;
}

int InputFilter::applyLockRule(wxEvent& event, InputFilterTarget* target) {
  // Null when the event has no object or the object is not a window; blockEventsFor() is asked in
  // that case too.
  wxWindow* window = wxDynamicCast(event.GetEventObject(), wxWindow);
  if (target->blockEventsFor(window)) {
    // A key press starts with its char hook; the key-down does not follow a withheld one.
    const wxEventType type = event.GetEventType();
    // One signal per press: the release that follows is swallowed without another.
    if (type == wxEVT_CHAR_HOOK || type == wxEVT_LEFT_DOWN || type == wxEVT_RIGHT_DOWN)
      target->tellInputRefused();
    return PROCESSED;
  }
  return GlobalEventManager::handleEvent(event, target->getLockException()) ? SKIP : PROCESSED;
}

int InputFilter::filter(wxEvent& event, InputFilterTarget* target) {
  const wxEventType type = event.GetEventType();
  const bool locked = target && target->isLocked();

  if (type == wxEVT_LEFT_DOWN && target && !locked) lastLeftDownObject = event.GetEventObject();

  // Comes before the lock rule, because the opening dialog may already hold a lock that would
  // swallow the key. The cast is valid as both types are sent as wxKeyEvent.
  if ((type == wxEVT_CHAR_HOOK || type == wxEVT_KEY_UP) && target &&
      target->keyForOpeningDialog(*static_cast<wxKeyEvent*>(&event)))
    return PROCESSED;

  if (locked) {
    if (type == wxEVT_LEFT_DOWN) {
      // Forgets the earlier press, so the release of this one goes through the lock rule instead
      // of passing as the end of a press made before the lock.
      lastLeftDownObject = nullptr;
      return applyLockRule(event, target);
    }
    if (type == wxEVT_LEFT_UP) {
      wxObject* object = event.GetEventObject();
      // For example, a button is pressed while unlocked, a lock is taken, then the button is
      // released: the pointers are equal and the release passes. A release on a different object
      // goes to the lock rule.
      const bool releasesEarlierPress = object && object == lastLeftDownObject;
      lastLeftDownObject = nullptr;
      if (releasesEarlierPress) return SKIP;
      if (!object) return SKIP;
      return applyLockRule(event, target);
    }
    // When the target does not put the close off, the event falls through to the lock rule below.
    if (type == wxEVT_CLOSE_WINDOW && !target->getLockException() &&
        target->deferClose(wxDynamicCast(event.GetEventObject(), wxWindow)))
      return PROCESSED;
    // Key-down and key-up are lock types, so they end here and no hotkey runs while locked. Other
    // types, such as paint or mouse motion, go on to the catchers.
    if (isLockType(type)) return applyLockRule(event, target);
  } else if (type == wxEVT_LEFT_UP && event.GetEventObject() != lastLeftDownObject) {
    lastLeftDownObject = nullptr;
  }

  if (!GlobalEventManager::handleEvent(event, nullptr)) return PROCESSED;

  if (type != wxEVT_KEY_DOWN && type != wxEVT_KEY_UP) return SKIP;
  if (!target) return SKIP;
  // A copy, so whatever the target does to the key event, such as calling Skip(), does not change
  // the one being dispatched.
  wxKeyEvent key(*static_cast<wxKeyEvent*>(&event));

  // The help key is honoured whatever the picker would allow (F1 by default).
  if (type == wxEVT_KEY_DOWN && matches("HELP_KEY", key)) {
    if (linkOpener && languagePrefs) linkOpener(languagePrefs->GetPref("MANUAL_LINK"));
    return PROCESSED;
  }
  if (!KeyPickerRules::isValidHotkey(key)) return SKIP;
  return matchHotkeys(key, target);
}

int InputFilter::matchHotkeys(wxKeyEvent& key, InputFilterTarget* target) {
  if (key.GetEventType() == wxEVT_KEY_UP) {
    // Only these two actions need the release, because it ends the spooling that their key-down
    // started.
    if (matches("REWIND_HOTKEY", key) || matches("FORWARD_HOTKEY", key)) {
      target->onKeyDown(key);
      return PROCESSED;
    }
    return SKIP;
  }

  for (const wxString& action : GLOBAL_HOTKEYS) {
    if (matches(action, key)) {
      target->onKeyDown(key);
      return PROCESSED;
    }
  }

  // Autotext rows: a binding with the focus outside an editor lets the search go on.
  for (int i = 0; i <= 9; ++i) {
    if (!matches(PreferenceManager::createKey("AUTOTEXTKEY_", i), key)) continue;
    EditorInsertion insertion;
    insertion.text = mainPrefs ? mainPrefs->GetPref(PreferenceManager::createKey("AUTOTEXT_", i))
                               : wxString();
    insertion.undoName = "Add autotext";
    if (target->insertIntoEditor(wxWindow::FindFocus(), insertion)) return PROCESSED;
  }

  // Reached only when no autotext row inserted anything. Speakers sharing a binding are tried in
  // list order until one insertion succeeds; if none does, the key goes on to the focused window
  // as SKIP.
  for (Speaker* speaker : SpeakerManager::getInstance()->getKnownSpeakers()) {
    if (!matches(speaker->getHotkeyId(), key)) continue;
    EditorInsertion insertion;
    insertion.text = wxString::FromUTF8(speaker->getName());
    insertion.font = speaker->getFont();
    insertion.colour = speaker->getFontClr();
    insertion.blankAfter = true;
    insertion.undoName = "Add speaker";
    if (target->insertIntoEditor(wxWindow::FindFocus(), insertion)) return PROCESSED;
  }
  return SKIP;
}
