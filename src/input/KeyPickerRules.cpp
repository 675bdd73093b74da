/*
 * Judges whether a key press may serve as a hotkey, from its modifiers first and then its key
 * code.
 */
#include "input/KeyPickerRules.h"

namespace {
bool isFunctionKey(int code) { return code >= WXK_F1 && code <= WXK_F12; }

bool reservedWithCtrl(int code) {
  switch (code) {
    case WXK_BACK:
    case 'A':
    case 'C':
    case 'Q':
    case 'V':
    case 'X':
    case 'Y':
    case 'Z':
    case WXK_DELETE:
    case WXK_LEFT:
    case WXK_RIGHT:
    case WXK_UP:
    case WXK_DOWN:
      return true;
    default:
      return false;
  }
}
}  // namespace

bool KeyPickerRules::isValidHotkey(const KeyUtils::KeyPress& key) {
  // Must come first: AltGr text arrives with Ctrl and Alt both set, which the final return would
  // accept.
  if (KeyUtils::isAltGrText(key)) return false;
  if (!key.ctrl && !key.alt) return isFunctionKey(key.keyCode);
  // Adding Shift lifts the reservation: Ctrl+C is refused, Ctrl+Shift+C accepted.
  if (key.ctrl && !key.alt && !key.shift) return !reservedWithCtrl(key.keyCode);
  return true;
}

bool KeyPickerRules::isValidHotkey(const wxKeyEvent& event) {
  return isValidHotkey(KeyUtils::fromEvent(event));
}
