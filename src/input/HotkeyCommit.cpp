/*
 * Decides what becomes of a captured key combination by comparing it with the stored bindings. The
 * decision first looks at the key's own binding, then at whether the combination is usable, and
 * only then searches for other holders. The store is reached only through the access functions,
 * and nothing here writes to it: acting on the outcome is left to the caller.
 */
#include "input/HotkeyCommit.h"

#include <algorithm>

#include "core/AppGlobals.h"
#include "core/PreferenceManager.h"
#include "input/KeyPickerRules.h"

HotkeyStoreAccess HotkeyStoreAccess::forHotkeyPrefs(const std::vector<wxString>& extraKeys) {
  HotkeyStoreAccess access;
  access.value = [](const wxString& key) {
    // Without a preference store every key reads as unbound.
    return hotKeyPrefs ? hotKeyPrefs->GetPref(key) : wxString();
  };
  access.findByVal = [](const wxString& text) {
    return hotKeyPrefs ? hotKeyPrefs->findByVal(text) : wxString();
  };
  for (const auto& entry : KeyUtils::getDefaultHotkeys()) access.knownKeys.push_back(entry.first);
  access.knownKeys.insert(access.knownKeys.end(), extraKeys.begin(), extraKeys.end());
  return access;
}

bool HotkeyCommit::isSpeakerKey(const wxString& key) {
  return key.StartsWith(SPEAKER_KEY_PREFIX);
}

std::vector<wxString> HotkeyCommit::findHolders(const wxString& hotkey,
                                                const HotkeyStoreAccess& store,
                                                const wxString& exclude) {
  std::vector<wxString> holders;
  if (hotkey.empty()) return holders;
  const KeyUtils::ParsedHotkey parsed = KeyUtils::parseHotkey(hotkey);
  // Text without a usable number parses to code 0 and is treated as held by nobody.
  if (parsed.keyCode <= 0) return holders;
  auto add = [&](const wxString& key) {
    if (key.empty() || key == exclude) return;
    if (std::find(holders.begin(), holders.end(), key) == holders.end()) holders.push_back(key);
  };

  // Every modifier order the file may hold, found by the store's own lookup (which also
  // reaches keys nobody told us about, such as speaker keys without a row).
  std::vector<wxString> words;
  if (parsed.ctrl) words.push_back("CTRL+");
  if (parsed.shift) words.push_back("SHIFT+");
  if (parsed.alt) words.push_back("ALT+");
  // next_permutation visits every order only when it starts from the sorted one. For Ctrl+Shift
  // with code 65 the lookups are "CTRL+SHIFT+65" and "SHIFT+CTRL+65"; three modifiers give six.
  std::sort(words.begin(), words.end());
  const wxString code = wxString::Format("%d", parsed.keyCode);
  // The body must run once even without modifiers, to look up the bare code, such as "351".
  do {
    wxString candidate;
    for (const wxString& w : words) candidate += w;
    add(store.findByVal(candidate + code));
  } while (std::next_permutation(words.begin(), words.end()));

  // Catches further keys holding the same text, since a lookup by value names just one; `add`
  // drops those already found.
  for (const wxString& key : store.knownKeys) {
    if (KeyUtils::sameHotkey(store.value(key), hotkey)) add(key);
  }
  return holders;
}

HotkeyCommit::Decision HotkeyCommit::decide(
    const wxString& prefKey, const KeyUtils::KeyPress& press, const HotkeyStoreAccess& store,
    const std::function<bool(const wxString& key)>& isMovable) {
  Decision decision;
  decision.hotkey = KeyUtils::buildKeyString(press.keyCode, press.ctrl, press.shift, press.alt);
  const wxString stored = store.value(prefKey);
  // Tested before validity, so confirming a binding the key already has is Unchanged even if the
  // rules would refuse it as a new one.
  if (!stored.empty() && KeyUtils::sameHotkey(stored, decision.hotkey)) {
    decision.outcome = Outcome::Unchanged;
    return decision;
  }
  if (!KeyPickerRules::isValidHotkey(press)) {
    decision.outcome = Outcome::Refused;
    return decision;
  }
  const std::vector<wxString> holders = findHolders(decision.hotkey, store, prefKey);
  if (holders.empty()) {
    decision.outcome = Outcome::Free;
    return decision;
  }
  // The first holder alone decides between Movable and Fixed. An empty `isMovable` leaves only
  // speaker keys movable.
  decision.holder = holders.front();
  const bool movable = isSpeakerKey(decision.holder) || (isMovable && isMovable(decision.holder));
  decision.outcome = movable ? Outcome::Movable : Outcome::Fixed;
  return decision;
}

wxString HotkeyCommit::readable(const wxString& stored) {
  if (stored.empty()) return wxString();
  // Searches from the right because the modifiers contain "+" too: "CTRL+SHIFT+65" splits into
  // "CTRL+SHIFT" and "65".
  const int plus = stored.Find('+', true);
  wxString prefix;
  wxString codeText = stored;
  if (plus != wxNOT_FOUND) {
    prefix = stored.Left(plus);
    codeText = stored.Mid(plus + 1);
  }
  wxString result = prefix.empty() ? wxString() : prefix + "+";
  long code = 0;
  // Text that is no number, or a code outside 1 to 0x10FFFF, leaves just the prefix: "CTRL+abc"
  // reads "CTRL+".
  if (!codeText.ToLong(&code) || code <= 0 || code > 0x10FFFF) return result;
  return result + KeyUtils::keyCodeToString(static_cast<int>(code));
}
