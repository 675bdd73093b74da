// The KeyUtils operations that read the hotkey store (hotKeyPrefs).
#include "input/KeyUtils.h"

#include <algorithm>
#include <vector>

#include "core/AppGlobals.h"
#include "core/PreferenceManager.h"

namespace {

// The key of hotKeyPrefs holding `hotkey` with its modifiers in any order; "" when none.
// The store compares whole strings, so each order of the modifiers present is asked for;
// there are at most six.
wxString findBinding(const wxString& hotkey) {
  if (!hotKeyPrefs || hotkey.empty()) return wxString();
  const wxString exact = hotKeyPrefs->findByVal(hotkey);
  if (!exact.empty()) return exact;

  const KeyUtils::ParsedHotkey p = KeyUtils::parseHotkey(hotkey);
  std::vector<wxString> words;
  if (p.ctrl) words.push_back("CTRL+");
  if (p.shift) words.push_back("SHIFT+");
  if (p.alt) words.push_back("ALT+");
  const wxString code = wxString::Format("%d", p.keyCode);
  std::sort(words.begin(), words.end());
  do {
    wxString candidate;
    for (const wxString& w : words) candidate += w;
    candidate += code;
    if (candidate == hotkey) continue;
    const wxString key = hotKeyPrefs->findByVal(candidate);
    if (!key.empty()) return key;
  } while (std::next_permutation(words.begin(), words.end()));
  return wxString();
}

}  // namespace

bool KeyUtils::isKeyCodeEQString(wxString hotkey, wxKeyEvent event) {
  return isKeyCodeEQString(hotkey, fromEvent(event),
                           [](const wxString& s) { return !findBinding(s).empty(); });
}

wxString KeyUtils::getLabelForKeyString(wxString hotkey) {
  const wxString key = findBinding(hotkey);
  if (key.empty()) return wxString();
  const wxString label = hotKeyPrefs->GetLabel(key);
  return label.empty() ? key : label;
}

wxString KeyUtils::getHotkeyLabel(wxString actionKey) {
  return hotkeyToDisplay(hotKeyPrefs ? hotKeyPrefs->GetPref(actionKey) : wxString());
}

wxString KeyUtils::addHotkeyLabel(wxString text, wxString actionKey) {
  return text + " (" + getHotkeyLabel(actionKey) + ")";
}

wxString KeyUtils::getHotkeyToolTipLabel(wxString actionKey) {
  return addHotkeyLabel(hotKeyPrefs ? hotKeyPrefs->GetLabel(actionKey) : wxString(),
                        actionKey);
}
