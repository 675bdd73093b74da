// Which key combinations can be hotkeys at all: the rule the hotkey picker applies when
// the user captures a binding, and the application's input filter applies before it
// compares a key press with the stored bindings (so typing a plain letter never costs a
// lookup and never fires an action). Static only, no windows.
#pragma once

#include <wx/event.h>

#include "input/KeyUtils.h"

class KeyPickerRules {
 public:
  // Without modifiers or with Shift alone only F1 to F12 are usable; with Ctrl alone
  // Backspace, A, C, Q, V, X, Y, Z, Delete and the arrow keys are not (the editors and
  // the desktop keep them); every other combination is usable. A press that types
  // through AltGr is text, never a hotkey.
  static bool isValidHotkey(const KeyUtils::KeyPress& key);
  static bool isValidHotkey(const wxKeyEvent& event);

  KeyPickerRules() = delete;
};
