// The hotkey model: key names, the stored hotkey string ("CTRL+SHIFT+83": modifier words,
// then the toolkit key code in decimal), matching a key press against a stored hotkey
// (with numpad twins), the readable form of a binding, and the factory bindings with
// their label keys. Static only; owned by the input subsystem. Nothing here opens a
// window, so all of it runs (and is tested) without a display.
#pragma once

#include <functional>
#include <map>
#include <unordered_map>

#include <wx/event.h>
#include <wx/string.h>

typedef std::unordered_map<int, wxString> keyCodeStringTable;
typedef std::unordered_map<int, int> keyCodeTable;

class KeyUtils {
 public:
  // What matching needs of a key event; built from a wxKeyEvent by fromEvent(), or by hand in
  // tests. `unicodeKey` is the toolkit's Unicode key, which GTK gives a key-down as the key's
  // own face without Shift ('=' for Shift+=); `typedChar` is the character the press types
  // with Shift applied ('+' for Shift+= on a US layout), 0 when it types none.
  struct KeyPress {
    int keyCode = 0;
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
    wxChar32 unicodeKey = 0;
    wxChar32 typedChar = 0;
  };

  // A stored hotkey string taken apart by the reading rules: a modifier is present when its
  // upper-case word occurs anywhere; the code is the text after the last "+", read like strtol
  // (no digits give 0).
  struct ParsedHotkey {
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
    int keyCode = 0;
  };

  // Answers whether some binding in the hotkey store holds the given string (any modifier
  // order). The production form asks hotKeyPrefs.
  using BindingLookup = std::function<bool(const wxString& hotkey)>;

  // Key code -> fixed key name; 57 rows.
  static const keyCodeStringTable keyStringTable;
  // Numpad key <-> main-keyboard twin, both directions; 32 entries.
  static const keyCodeTable numToNormalCodeTable;

  static keyCodeStringTable createKeyCodeStringTable();
  static keyCodeTable createNumToNormalCodeTable();

  // Readable name of one key: the table's name, else the character for codes 32..127, else "".
  static wxString keyCodeToString(int keyCode);
  // Builds the modifier prefix ("CTRL+", "SHIFT+", "ALT+", always in this order) into
  // `modifiers` and returns the prefix followed by keyCodeToString(keyCode).
  static wxString keyCodeToString(int keyCode, bool ctrl, bool shift, bool alt,
                                  wxString& modifiers);

  static ParsedHotkey parseHotkey(const wxString& hotkey);
  // The stored form in the canonical modifier order (CTRL, SHIFT, ALT); "" for "".
  static wxString canonicalHotkey(const wxString& hotkey);
  // Two hotkey strings name the same binding when they differ at most in modifier order.
  static bool sameHotkey(const wxString& a, const wxString& b);
  // The stored form of a new binding: prefix in canonical order, then the code in decimal.
  static wxString buildKeyString(int keyCode, bool ctrl, bool shift, bool alt);

  static KeyPress fromEvent(const wxKeyEvent& event);
  // The character a key symbol of the X keyboard types (the raw key code of a key event on
  // GTK is its key symbol); 0 for symbols that are no character (function keys, the numpad).
  static wxChar32 keySymbolCharacter(unsigned long keySymbol);
  // True for a press that types a printable character through AltGr (which GTK reports with
  // Control and Alt held): that is text input, never a hotkey.
  static bool isAltGrText(const KeyPress& key);

  // Whether the key event triggers the stored hotkey. Empty hotkeys and stored codes <= 0
  // match nothing. Beyond the exact modifiers and code: a numpad key and its main-keyboard
  // twin stand for each other, the '=' key stands for plus (Ctrl+= zooms in as Ctrl+plus
  // does), and a press with Shift held also triggers a binding without Shift for the
  // character it types (Ctrl+Shift+= is Ctrl+plus on a US layout). Each of these holds only
  // while the press as it is (same key, same modifiers) is bound to nothing. Reads
  // hotKeyPrefs for that.
  static bool isKeyCodeEQString(wxString hotkey, wxKeyEvent event);
  // The same rule with the store lookup passed in.
  static bool isKeyCodeEQString(const wxString& hotkey, const KeyPress& key,
                                const BindingLookup& isBound);

  // The key of hotKeyPrefs holding `hotkey` (any modifier order): its label, else the key
  // itself; "" when no key holds it.
  static wxString getLabelForKeyString(wxString hotkey);
  // Readable form of the hotkey stored under `actionKey`, e.g. "CTRL+SHIFT+S".
  static wxString getHotkeyLabel(wxString actionKey);
  // Readable form of a stored hotkey string itself.
  static wxString hotkeyToDisplay(const wxString& hotkey);
  // `text` + " (" + getHotkeyLabel(actionKey) + ")".
  static wxString addHotkeyLabel(wxString text, wxString actionKey);
  // The action's label in hotKeyPrefs, then " (" + readable hotkey + ")".
  static wxString getHotkeyToolTipLabel(wxString actionKey);

  // Factory bindings: action key -> default hotkey string (47 actions + 10 autotext keys).
  static std::map<wxString, wxString> getDefaultHotkeys();
  // Action key -> translation key of its display name (37 entries).
  static std::map<wxString, wxString> getDefaultHotkeyLabels();

  KeyUtils() = delete;
};

// The readable form of a stored hotkey: the modifier words kept, the key code replaced by
// its key name ("CTRL+SHIFT+" followed by the name of key 347).
wxString buildKeyString(const wxString& hotkey);
