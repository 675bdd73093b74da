// What the hotkey picker does with a combination captured for one hotKeyPrefs key: keep
// the binding, refuse the combination, take it, or ask to move it from its holder. One
// combination is one binding whatever its modifier order, so holders are found through
// every order of the modifier words. Display-free: the store is reached through the
// functions in HotkeyStoreAccess, so tests (and other callers) can hand in any store.
#pragma once

#include <functional>
#include <vector>

#include <wx/string.h>

#include "input/KeyUtils.h"

struct HotkeyStoreAccess {
  // The value stored under a key ("" when none).
  std::function<wxString(const wxString& key)> value;
  // A key whose value equals the text exactly ("" when none).
  std::function<wxString(const wxString& text)> findByVal;
  // Keys worth scanning besides what findByVal finds (several keys can hold the same
  // text, and findByVal names only one of them).
  std::vector<wxString> knownKeys;

  // The production form over hotKeyPrefs: the default bindings' keys and the given ones.
  static HotkeyStoreAccess forHotkeyPrefs(const std::vector<wxString>& extraKeys);
};

class HotkeyCommit {
 public:
  enum class Outcome {
    Unchanged,  // the key already holds this combination (in any modifier order)
    Refused,    // not usable as a hotkey
    Free,       // nobody holds it: store it
    Movable,    // held by a key that may give it up (a picker's key or a speaker's)
    Fixed,      // held by a key that no picker edits: refused with a notice
  };

  struct Decision {
    Outcome outcome = Outcome::Unchanged;
    wxString hotkey;  // the new stored form (KeyUtils::buildKeyString)
    wxString holder;  // the first other key holding it, for Movable and Fixed
  };

  static constexpr const char* SPEAKER_KEY_PREFIX = "SPEAKER_KEY_";

  // The decision for the key-up of a named key with the modifiers held at that moment.
  // `isMovable` tells whether a holder's binding may be moved away (speaker keys always).
  static Decision decide(const wxString& prefKey, const KeyUtils::KeyPress& press,
                         const HotkeyStoreAccess& store,
                         const std::function<bool(const wxString& key)>& isMovable);

  // Every key other than `exclude` holding the combination in any modifier order, the
  // first found by the store's own lookup first. An empty or unparsable combination has
  // no holders.
  static std::vector<wxString> findHolders(const wxString& hotkey, const HotkeyStoreAccess& store,
                                           const wxString& exclude);

  // The readable form of a stored hotkey: the text before the last "+" kept with its "+",
  // then the name of the key code after it ("CTRL+SHIFT+65" reads "CTRL+SHIFT+A", "351"
  // reads "F12", a code without a name leaves the bare prefix, "" reads "").
  static wxString readable(const wxString& stored);

  static bool isSpeakerKey(const wxString& key);

  HotkeyCommit() = delete;
};
