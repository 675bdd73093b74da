// The hotkey picker's rules without a display: which combinations are usable, how stored
// bindings read, and what a captured combination does to the store.
#include "input/HotkeyCommit.h"
#include "input/KeyPickerRules.h"

#include <gtest/gtest.h>

#include <map>

namespace {

KeyUtils::KeyPress press(int code, bool ctrl = false, bool shift = false, bool alt = false,
                         wxChar32 unicode = 0) {
  KeyUtils::KeyPress k;
  k.keyCode = code;
  k.ctrl = ctrl;
  k.shift = shift;
  k.alt = alt;
  k.unicodeKey = unicode;
  return k;
}

// A store over a plain map; findByVal answers the first key in key order, like a store
// that names only one holder.
struct MapStore {
  std::map<wxString, wxString> values;
  HotkeyStoreAccess access(std::vector<wxString> known = {}) const {
    HotkeyStoreAccess a;
    a.value = [this](const wxString& k) {
      auto it = values.find(k);
      return it == values.end() ? wxString() : it->second;
    };
    a.findByVal = [this](const wxString& t) {
      for (const auto& e : values)
        if (e.second == t) return e.first;
      return wxString();
    };
    a.knownKeys = std::move(known);
    return a;
  }
};

TEST(HotkeyRule, UsableCombinations) {
  struct Case {
    KeyUtils::KeyPress key;
    bool usable;
  } cases[] = {
      {press(WXK_F5), true},
      {press(WXK_F12, false, true), true},
      {press(WXK_F1), true},
      {press('A'), false},
      {press('A', false, true), false},
      {press(WXK_F12 + 1), false},  // F13 is no usable key alone
      {press('B', true), true},
      {press('C', true), false},
      {press('V', true), false},
      {press('X', true), false},
      {press('Z', true), false},
      {press('Q', true), false},
      {press('Y', true), false},
      {press(WXK_BACK, true), false},
      {press(WXK_DELETE, true), false},
      {press(WXK_LEFT, true), false},
      {press(WXK_DOWN, true), false},
      {press('C', true, true), true},
      {press('C', false, false, true), true},
      {press(WXK_BACK, false, true, true), true},
      // AltGr reports Control and Alt; a press typing a character through it is text.
      {press('Q', true, false, true, '@'), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KeyPickerRules::isValidHotkey(c.key), c.usable)
        << c.key.keyCode << " ctrl=" << c.key.ctrl << " shift=" << c.key.shift
        << " alt=" << c.key.alt;
  }
}

TEST(HotkeyRule, ReadableForms) {
  const std::pair<const char*, const char*> cases[] = {
      {"CTRL+SHIFT+65", "CTRL+SHIFT+A"},
      {"ALT+340", "ALT+F1"},
      {"351", "F12"},
      {"", ""},
      {"SHIFT+CTRL+66", "SHIFT+CTRL+B"},  // stored order is kept
      {"CTRL+", "CTRL+"},                 // no code: the bare prefix
      {"abc", ""},
      {"ALT+99999", "ALT+"},  // a code without a name
      {"CTRL+-5", "CTRL+"},
  };
  for (const auto& c : cases) EXPECT_EQ(HotkeyCommit::readable(c.first), c.second) << c.first;
}

TEST(HotkeyCommitDecision, Table) {
  MapStore store;
  store.values = {{"BOLD_KEY", "CTRL+66"},
                  {"PLAY_HOTKEY", "340"},
                  {"HELP_KEY", "ALT+SHIFT+72"},
                  {"KEY_UNDO2", "ALT+SHIFT+8"},
                  {"SPEAKER_KEY_3", "SHIFT+ALT+49"},
                  {"ITALIC_KEY", "SHIFT+CTRL+73"}};
  const auto movable = [](const wxString& k) {
    return k == "BOLD_KEY" || k == "PLAY_HOTKEY" || k == "ITALIC_KEY";
  };
  using O = HotkeyCommit::Outcome;
  struct Case {
    const char* key;
    KeyUtils::KeyPress press;
    O outcome;
    const char* hotkey;
    const char* holder;
  } cases[] = {
      {"BOLD_KEY", press('B', true), O::Unchanged, "CTRL+66", ""},
      // the key holds it in another modifier order: still the same binding
      {"ITALIC_KEY", press('I', true, true), O::Unchanged, "CTRL+SHIFT+73", ""},
      {"PLAY_HOTKEY", press('A'), O::Refused, "65", ""},
      {"PLAY_HOTKEY", press('C', true), O::Refused, "CTRL+67", ""},
      {"PLAY_HOTKEY", press('K', true), O::Free, "CTRL+75", ""},
      {"PLAY_HOTKEY", press('B', true), O::Movable, "CTRL+66", "BOLD_KEY"},
      {"BOLD_KEY", press(WXK_F1), O::Movable, "340", "PLAY_HOTKEY"},
      // a speaker key holds it in another order: movable even without a row
      {"PLAY_HOTKEY", press('1', false, true, true), O::Movable, "SHIFT+ALT+49", "SPEAKER_KEY_3"},
      // a fixed action without a row, held as "ALT+SHIFT+8"
      {"PLAY_HOTKEY", press(WXK_BACK, false, true, true), O::Fixed, "SHIFT+ALT+8", "KEY_UNDO2"},
      {"PLAY_HOTKEY", press('H', false, true, true), O::Fixed, "SHIFT+ALT+72", "HELP_KEY"},
      {"ITALIC_KEY", press('I', true, true, true), O::Free, "CTRL+SHIFT+ALT+73", ""},
  };
  for (const Case& c : cases) {
    const auto d = HotkeyCommit::decide(c.key, c.press, store.access(), movable);
    EXPECT_EQ(d.outcome, c.outcome) << c.key << " " << c.hotkey;
    EXPECT_TRUE(KeyUtils::sameHotkey(d.hotkey, c.hotkey)) << d.hotkey << " vs " << c.hotkey;
    EXPECT_EQ(d.holder, c.holder) << c.key << " " << c.hotkey;
  }
}

TEST(HotkeyCommitDecision, NewBindingsTakeTheCanonicalForm) {
  MapStore store;
  const auto d = HotkeyCommit::decide("PLAY_HOTKEY", press('K', true, true, true),
                                      store.access(), nullptr);
  EXPECT_EQ(d.outcome, HotkeyCommit::Outcome::Free);
  EXPECT_EQ(d.hotkey, KeyUtils::buildKeyString('K', true, true, true));
}

TEST(HotkeyCommitDecision, HoldersFoundInEveryOrderAndAmongKnownKeys) {
  MapStore store;
  // Two keys hold the same text: the store's lookup names only the first; the known keys
  // reach the second.
  store.values = {{"A_KEY", "CTRL+SHIFT+70"}, {"B_KEY", "CTRL+SHIFT+70"},
                  {"C_KEY", "SHIFT+CTRL+70"}, {"D_KEY", "CTRL+70"}};
  auto holders = HotkeyCommit::findHolders("CTRL+SHIFT+70", store.access({"B_KEY"}), "");
  EXPECT_EQ(holders, (std::vector<wxString>{"A_KEY", "C_KEY", "B_KEY"}));
  holders = HotkeyCommit::findHolders("SHIFT+CTRL+70", store.access(), "A_KEY");
  EXPECT_EQ(holders, (std::vector<wxString>{"C_KEY"}));
  EXPECT_TRUE(HotkeyCommit::findHolders("", store.access(), "").empty());
  EXPECT_TRUE(HotkeyCommit::findHolders("CTRL+", store.access(), "").empty());
}

}  // namespace
