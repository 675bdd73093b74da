#include "input/KeyUtils.h"

#include "core/TextConversions.h"

#include <cstdlib>

// The tables are built in this order during static initialisation; nothing else in this file
// needs them before main().
const keyCodeStringTable KeyUtils::keyStringTable = KeyUtils::createKeyCodeStringTable();
const keyCodeTable KeyUtils::numToNormalCodeTable = KeyUtils::createNumToNormalCodeTable();

keyCodeStringTable KeyUtils::createKeyCodeStringTable() {
  keyCodeStringTable t;
  t[WXK_BACK] = "BACKSPACE";
  t[WXK_TAB] = "TAB";
  t[WXK_RETURN] = "ENTER";
  t[WXK_SPACE] = "SPACE";
  t[WXK_DELETE] = "DEL";
  t[WXK_LEFT] = wxString(L"\u2190");
  t[WXK_UP] = wxString(L"\u2191");
  t[WXK_RIGHT] = wxString(L"\u2192");
  t[WXK_DOWN] = wxString(L"\u2193");
  for (int i = 0; i <= 9; ++i) t[WXK_NUMPAD0 + i] = wxString::Format("NUM %d", i);
  t[WXK_MULTIPLY] = "*";
  t[WXK_ADD] = "+";
  t[WXK_SUBTRACT] = "-";
  t[WXK_DIVIDE] = "/";
  for (int i = 0; i < 24; ++i) t[WXK_F1 + i] = wxString::Format("F%d", i + 1);
  t[WXK_NUMPAD_TAB] = "NUM TAB";
  t[WXK_NUMPAD_ENTER] = "NUM ENTER";
  t[WXK_NUMPAD_LEFT] = wxString(L"NUM \u2190");
  t[WXK_NUMPAD_UP] = wxString(L"NUM \u2191");
  t[WXK_NUMPAD_RIGHT] = wxString(L"NUM \u2192");
  t[WXK_NUMPAD_DOWN] = wxString(L"NUM \u2193");
  t[WXK_NUMPAD_MULTIPLY] = "NUM *";
  t[WXK_NUMPAD_ADD] = "NUM +";
  t[WXK_NUMPAD_SUBTRACT] = "NUM -";
  t[WXK_NUMPAD_DIVIDE] = "NUM /";
  return t;
}

keyCodeTable KeyUtils::createNumToNormalCodeTable() {
  keyCodeTable t;
  auto pair = [&t](int numpad, int normal) {
    t[numpad] = normal;
    t[normal] = numpad;
  };
  for (int i = 0; i <= 9; ++i) pair(WXK_NUMPAD0 + i, '0' + i);
  pair(WXK_NUMPAD_MULTIPLY, '*');
  pair(WXK_NUMPAD_ADD, '+');
  pair(WXK_NUMPAD_DECIMAL, ',');
  pair(WXK_NUMPAD_SUBTRACT, '-');
  pair(WXK_NUMPAD_DIVIDE, '/');
  pair(WXK_NUMPAD_ENTER, WXK_RETURN);
  return t;
}

wxString KeyUtils::keyCodeToString(int keyCode) {
  auto it = keyStringTable.find(keyCode);
  if (it != keyStringTable.end()) return it->second;
  if (keyCode >= 32 && keyCode <= 127) return wxString(static_cast<wxChar>(keyCode));
  return wxString();
}

wxString KeyUtils::keyCodeToString(int keyCode, bool ctrl, bool shift, bool alt,
                                   wxString& modifiers) {
  modifiers.clear();
  if (ctrl) modifiers += "CTRL+";
  if (shift) modifiers += "SHIFT+";
  if (alt) modifiers += "ALT+";
  return modifiers + keyCodeToString(keyCode);
}

KeyUtils::ParsedHotkey KeyUtils::parseHotkey(const wxString& hotkey) {
  ParsedHotkey p;
  p.ctrl = hotkey.Contains("CTRL");
  p.shift = hotkey.Contains("SHIFT");
  p.alt = hotkey.Contains("ALT");
  const int plus = hotkey.Find('+', true);
  const wxString codeText = plus == wxNOT_FOUND ? hotkey : hotkey.Mid(plus + 1);
  const std::string utf8 = codeText.ToStdString(wxConvUTF8);
  // strtol semantics (leading blanks, sign, digits up to the first other character), but
  // clamped: an absurdly long number must not wrap into a real key code.
  const long v = std::strtol(utf8.c_str(), nullptr, 10);
  if (v > 0x7fffffffL) p.keyCode = 0x7fffffff;
  else if (v < -0x7fffffffL) p.keyCode = -0x7fffffff;
  else p.keyCode = static_cast<int>(v);
  return p;
}

wxString KeyUtils::buildKeyString(int keyCode, bool ctrl, bool shift, bool alt) {
  wxString prefix;
  keyCodeToString(keyCode, ctrl, shift, alt, prefix);
  return prefix + wxString::Format("%d", keyCode);
}

wxString KeyUtils::canonicalHotkey(const wxString& hotkey) {
  if (hotkey.empty()) return wxString();
  const ParsedHotkey p = parseHotkey(hotkey);
  return buildKeyString(p.keyCode, p.ctrl, p.shift, p.alt);
}

bool KeyUtils::sameHotkey(const wxString& a, const wxString& b) {
  return canonicalHotkey(a) == canonicalHotkey(b);
}

KeyUtils::KeyPress KeyUtils::fromEvent(const wxKeyEvent& event) {
  KeyPress k;
  k.keyCode = event.GetKeyCode();
  k.ctrl = event.ControlDown();
  k.shift = event.ShiftDown();
  k.alt = event.AltDown();
  k.unicodeKey = static_cast<wxChar32>(event.GetUnicodeKey());
  k.typedChar = keySymbolCharacter(event.GetRawKeyCode());
  return k;
}

wxChar32 KeyUtils::keySymbolCharacter(unsigned long keySymbol) {
  // X key symbols: the Latin-1 characters are their own symbols, any other character is
  // 0x01000000 plus its code point. The older symbols of other scripts are left out: no key
  // code of a binding names them.
  if ((keySymbol >= 0x20 && keySymbol <= 0x7e) || (keySymbol >= 0xa0 && keySymbol <= 0xff))
    return static_cast<wxChar32>(keySymbol);
  if ((keySymbol & 0xff000000UL) == 0x01000000UL) {
    const unsigned long codePoint = keySymbol & 0x00ffffffUL;
    if (codePoint <= 0x10ffff) return static_cast<wxChar32>(codePoint);
  }
  return 0;
}

bool KeyUtils::isAltGrText(const KeyPress& key) {
  if (!key.ctrl || !key.alt) return false;
  const wxChar32 c = key.unicodeKey;
  if (c == WXK_NONE || c < 32 || c == 127) return false;
  // A genuine Control+Alt chord types the key's own character (the letter in either case);
  // AltGr types a different one ("@" on the Q key of a German layout).
  wxChar32 upper = c;
  if (c >= 'a' && c <= 'z') upper = c - 'a' + 'A';
  return static_cast<int>(upper) != key.keyCode;
}

namespace {

// On the layouts where plus needs Shift (US, UK) it shares the '=' key, and desktop programs
// let that key stand for plus unshifted.
constexpr int kPlusKeyFace = '=';

// The code a press stands for besides its own: its numpad twin, or plus for the '=' key;
// the press's own code when it has none.
int partnerCode(int keyCode) {
  if (keyCode == kPlusKeyFace) return '+';
  auto twin = KeyUtils::numToNormalCodeTable.find(keyCode);
  return twin == KeyUtils::numToNormalCodeTable.end() ? keyCode : twin->second;
}

bool isBoundAsItIs(const KeyUtils::KeyPress& key, const KeyUtils::BindingLookup& isBound) {
  return isBound && isBound(KeyUtils::buildKeyString(key.keyCode, key.ctrl, key.shift, key.alt));
}

// The stored code against a press whose modifiers already agree with the binding.
bool codeMatches(int storedCode, const KeyUtils::KeyPress& key,
                 const KeyUtils::BindingLookup& isBound) {
  if (storedCode == key.keyCode) return true;
  const int partner = partnerCode(key.keyCode);
  return partner != key.keyCode && storedCode == partner && !isBoundAsItIs(key, isBound);
}

// The press read as the character that Shift made it type, Shift taken off: Shift+= on a
// US layout as the plus key. Only the main keyboard's character keys, whose key code is the
// key's face without Shift; where Shift types that same face (letters), there is no such
// reading, so Ctrl+Shift+S never reads as Ctrl+S.
bool readAsTypedCharacter(const KeyUtils::KeyPress& key, KeyUtils::KeyPress* asTyped) {
  if (!key.shift || key.keyCode <= ' ' || key.keyCode >= 127) return false;
  const wxChar32 typed = key.typedChar;
  if (typed <= ' ' || typed == 127 || static_cast<int>(typed) == key.keyCode) return false;
  *asTyped = key;
  asTyped->shift = false;
  asTyped->keyCode = static_cast<int>(typed);
  return true;
}

}  // namespace

bool KeyUtils::isKeyCodeEQString(const wxString& hotkey, const KeyPress& key,
                                 const BindingLookup& isBound) {
  const ParsedHotkey stored = parseHotkey(hotkey);
  // An unbound action (empty string) and codes that no real key has would otherwise match
  // every key GTK reports with code 0: AltGr and all non-Latin letters.
  if (hotkey.empty() || stored.keyCode <= 0) return false;
  if (isAltGrText(key)) return false;
  if (stored.ctrl != key.ctrl || stored.alt != key.alt) return false;
  if (stored.shift == key.shift) return codeMatches(stored.keyCode, key, isBound);

  // Shift held for a binding without it: the binding may name the character Shift typed.
  KeyPress asTyped;
  if (stored.shift || !readAsTypedCharacter(key, &asTyped) || isBoundAsItIs(key, isBound))
    return false;
  return codeMatches(stored.keyCode, asTyped, isBound);
}

wxString KeyUtils::hotkeyToDisplay(const wxString& hotkey) {
  wxString shown;
  const int plus = hotkey.Find('+', true);
  if (plus != wxNOT_FOUND && plus > 0) shown = hotkey.Left(plus) + "+";
  return shown + keyCodeToString(parseHotkey(hotkey).keyCode);
}

wxString buildKeyString(const wxString& hotkey) {
  const size_t plus = hotkey.rfind('+');
  wxString display;
  wxString codeText = hotkey;
  if (plus != wxString::npos) {
    display = hotkey.substr(0, plus);
    codeText = hotkey.substr(plus + 1);
  }
  if (!display.empty()) display += "+";
  return display + KeyUtils::keyCodeToString(textToInt(codeText));
}
