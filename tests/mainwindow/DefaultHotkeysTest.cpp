// The factory bindings and labels as they reach hotKeyPrefs and "hotkeys.pref" at a first
// start, and the KeyUtils operations that read the hotkey store.
#include "input/KeyUtils.h"

#include "core/AppGlobals.h"
#include "core/PreferenceManager.h"
#include "mainwindow/MainFrame.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <set>

namespace {

// Expects KEY=value lines and splits at the first '=', so a value may contain more of them. A
// repeated key keeps its last value, and a file that cannot be opened gives an empty map.
std::map<wxString, wxString> readPairs(const std::filesystem::path& file) {
  std::map<wxString, wxString> pairs;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    const auto eq = line.find('=');
    pairs[wxString::FromUTF8(line.substr(0, eq))] = wxString::FromUTF8(line.substr(eq + 1));
  }
  return pairs;
}

// Fills the event's fields directly, so no window or real key press is needed. Codes from 128 up,
// such as WXK_F9 (348), are not characters and get WXK_NONE as their Unicode value.
wxKeyEvent keyEvent(int code, bool ctrl = false, bool shift = false, bool alt = false) {
  wxKeyEvent e(wxEVT_KEY_DOWN);
  e.m_keyCode = code;
  e.m_controlDown = ctrl;
  e.m_shiftDown = shift;
  e.m_altDown = alt;
  e.m_uniChar = code < 128 ? code : WXK_NONE;
  return e;
}

// A first start: empty preference folder, language texts loaded, defaults registered.
class FirstStart : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = zt::test::scratchDir("hotkeys");
    languagePrefs = new PreferenceManager(wxFileName());
    // Each text repeats its own key, so a label attached to the wrong action shows up in a
    // comparison.
    for (const auto& [action, labelKey] : readPairs((zt::test::dataDir() / "input") /
                                                    "default_hotkey_labels.txt"))
      languagePrefs->Add(labelKey, "text of " + labelKey);
    languagePrefs->Add("AUTOTEXT_LABEL", "Text %d");
    hotKeyPrefs = new PreferenceManager(wxFileName(wxString((dir / "hotkeys.pref").string())));
  }
  // The stores are globals that outlive the fixture, so they are nulled after deletion and no
  // dangling pointer remains between tests.
  void TearDown() override {
    delete hotKeyPrefs;
    hotKeyPrefs = nullptr;
    delete languagePrefs;
    languagePrefs = nullptr;
  }
  // Registers the defaults first and then loads the file over them, so a stored binding wins while
  // the default stays known for a reset. Tests that need a stored file or another language text
  // set it up before this call.
  void start() {
    MainFrame::initDefaultHotkeys();
    hotKeyPrefs->Load();
  }

  std::filesystem::path dir;
};

}  // namespace

TEST(DefaultHotkeys, TablesAreCompleteAndConsistent) {
  const auto defaults = KeyUtils::getDefaultHotkeys();
  const auto labels = KeyUtils::getDefaultHotkeyLabels();
  EXPECT_EQ(defaults, readPairs((zt::test::dataDir() / "input") / "default_hotkeys.pref"));
  EXPECT_EQ(labels, readPairs((zt::test::dataDir() / "input") / "default_hotkey_labels.txt"));
  ASSERT_EQ(defaults.size(), 57u);
  ASSERT_EQ(labels.size(), 37u);
  // The map is sorted by action name, so this also checks that no other action sorts ahead of the
  // autotext rows.
  EXPECT_EQ(defaults.begin()->first, "AUTOTEXTKEY_0");

  std::set<wxString> bindings, labelKeys;
  for (const auto& [action, hotkey] : defaults) {
    // Compares canonical forms, so two spellings of one combination, such as "ALT+SHIFT+8" and
    // "SHIFT+ALT+8", still collide.
    EXPECT_TRUE(bindings.insert(KeyUtils::canonicalHotkey(hotkey)).second)
        << hotkey << " is bound twice";
    // Every default is in the canonical modifier order, but for the one stored
    // default that has always been written "ALT+SHIFT+" (kept for existing files).
    if (action != "KEY_REDO2") {
      EXPECT_EQ(KeyUtils::canonicalHotkey(hotkey), hotkey);
    }
    EXPECT_GT(KeyUtils::parseHotkey(hotkey).keyCode, 0) << action;
  }
  for (const auto& [action, labelKey] : labels) {
    // A label for an action without a default binding would be an orphan; the reverse is allowed,
    // as 57 defaults against 37 labels leave 20 without one.
    EXPECT_EQ(defaults.count(action), 1u) << action;
    EXPECT_TRUE(labelKeys.insert(labelKey).second) << labelKey << " labels two actions";
  }
  for (const char* unlabelled : {"HELP_KEY", "MEDIA_MENU_KEY", "SAVE_MENU_KEY",
                                 "TRANSCRIPT_MENU_KEY", "PREFERENCES_KEY", "KEY_UNDO2",
                                 "KEY_REDO2", "KEY_COPY2", "KEY_PASTE2", "KEY_CUT2"})
    EXPECT_EQ(labels.count(unlabelled), 0u) << unlabelled;
  // A fresh map on every call: callers may change theirs.
  auto mine = KeyUtils::getDefaultHotkeys();
  mine.clear();
  EXPECT_EQ(KeyUtils::getDefaultHotkeys().size(), 57u);
}

TEST_F(FirstStart, HotkeysFileHoldsEveryDefaultAfterTheFirstStart) {
  start();
  hotKeyPrefs->Save();
  const std::string written = zt::test::readFileBytes(dir / "hotkeys.pref");
  // Compares byte for byte, so the order of the entries and the line ends count as well as the
  // values.
  EXPECT_EQ(written, zt::test::readFileBytes((zt::test::dataDir() / "input") /
                                             "default_hotkeys.pref"));
  // Labels never reach the file.
  EXPECT_EQ(written.find("text of"), std::string::npos);
}

TEST_F(FirstStart, LabelsComeFromTheLanguageAndAutotextRowsCountFromOne) {
  start();
  for (const auto& [action, labelKey] : KeyUtils::getDefaultHotkeyLabels())
    EXPECT_EQ(hotKeyPrefs->GetLabel(action), "text of " + labelKey) << action;
  EXPECT_EQ(hotKeyPrefs->GetLabel("HELP_KEY"), "");
  // The label shows the number in the action name plus one: 0 gives "Text 1" and 9 gives "Text
  // 10".
  EXPECT_EQ(hotKeyPrefs->GetLabel("AUTOTEXTKEY_0"), "Text 1");
  EXPECT_EQ(hotKeyPrefs->GetLabel("AUTOTEXTKEY_8"), "Text 9");
  EXPECT_EQ(hotKeyPrefs->GetLabel("AUTOTEXTKEY_9"), "Text 10");
  // 48 is the character code of '0', so the tenth row is on Alt+0.
  EXPECT_EQ(hotKeyPrefs->GetPref("AUTOTEXTKEY_9"), "ALT+48");
}

TEST_F(FirstStart, TranslatedAutotextLabelIsNotAFormatString) {
  languagePrefs->ChangePref("AUTOTEXT_LABEL", wxString::FromUTF8("Textbaustein %d"));
  start();
  EXPECT_EQ(hotKeyPrefs->GetLabel("AUTOTEXTKEY_4"), "Textbaustein 5");

  // Used as a printf format, %s and %n would read arguments that are not there. Just %d is
  // replaced and %% becomes one percent sign, so row 0 gives "%s 1% %n".
  languagePrefs->ChangePref("AUTOTEXT_LABEL", "%s %d%% %n");
  // Registering again without a load must replace the label set by the first call.
  MainFrame::initDefaultHotkeys();
  EXPECT_EQ(hotKeyPrefs->GetLabel("AUTOTEXTKEY_0"), "%s 1% %n");
}

TEST_F(FirstStart, StoredBindingReplacesTheDefaultWhichStaysTheResetValue) {
  // Written before start(), whose load picks it up; 80 is the code of 'P'.
  zt::test::writeFileBytes(dir / "hotkeys.pref", "PLAY_HOTKEY=CTRL+80\n");
  start();
  EXPECT_EQ(hotKeyPrefs->GetPref("PLAY_HOTKEY"), "CTRL+80");
  // The file does not mention this action, so its default stays in force.
  EXPECT_EQ(hotKeyPrefs->GetPref("STOP_HOTKEY"), "341");
  EXPECT_EQ(hotKeyPrefs->GetLabel("PLAY_HOTKEY"), "text of PLAY_LABEL");
  // The settings reset leaves bindings alone; a reset of the one binding restores it.
  hotKeyPrefs->ResetAll();
  EXPECT_EQ(hotKeyPrefs->GetPref("PLAY_HOTKEY"), "CTRL+80");
  hotKeyPrefs->ResetPref("PLAY_HOTKEY");
  EXPECT_EQ(hotKeyPrefs->GetPref("PLAY_HOTKEY"), "348");
}

TEST_F(FirstStart, DefaultsMatchTheirKeysIncludingNumpadTwins) {
  start();
  // Reads the binding at each call, so the ChangePref calls further down take effect at once.
  auto matches = [](const char* action, const wxKeyEvent& e) {
    return KeyUtils::isKeyCodeEQString(hotKeyPrefs->GetPref(action), e);
  };
  EXPECT_TRUE(matches("SAVE_KEY", keyEvent('S', true)));
  // Modifiers must match exactly: the extra Shift turns Ctrl+S into the key of SAVEAS_KEY, checked
  // next.
  EXPECT_FALSE(matches("SAVE_KEY", keyEvent('S', true, true)));
  EXPECT_TRUE(matches("SAVEAS_KEY", keyEvent('S', true, true)));
  EXPECT_TRUE(matches("PLAY_HOTKEY", keyEvent(WXK_F9)));
  // From here on, numpad keys stand in for their main-block twins, as long as no action is bound
  // to the numpad key itself with the same modifiers.
  EXPECT_TRUE(matches("TEXTZOOM_PLUS_KEY", keyEvent(WXK_NUMPAD_ADD, true)));
  EXPECT_TRUE(matches("SEARCH_NEXT_KEY", keyEvent(WXK_NUMPAD_ENTER)));
  EXPECT_TRUE(matches("AUTOTEXTKEY_0", keyEvent(WXK_NUMPAD1, false, false, true)));
  EXPECT_TRUE(matches("KEY_REDO2", keyEvent(WXK_BACK, false, true, true)));

  // A user who bound Alt+numpad 1 to something else keeps numpad 1 for that binding.
  hotKeyPrefs->ChangePref("SPEAKER_KEY_0", "ALT+325");
  // 325 is WXK_NUMPAD1, so the explicit binding now owns Alt+numpad 1 and the main-block '1' is
  // left for the autotext.
  EXPECT_FALSE(matches("AUTOTEXTKEY_0", keyEvent(WXK_NUMPAD1, false, false, true)));
  EXPECT_TRUE(matches("AUTOTEXTKEY_0", keyEvent('1', false, false, true)));
  // ... also when it was stored with its modifiers in another order.
  hotKeyPrefs->ChangePref("SPEAKER_KEY_0", "");
  // 388 is WXK_NUMPAD_ADD, here claimed together with Ctrl and Shift.
  hotKeyPrefs->ChangePref("SPEAKER_KEY_1", "SHIFT+CTRL+388");
  // The claim covers Ctrl+Shift alone, so with just Ctrl the numpad plus still stands in for '+'.
  // With both modifiers it no longer matches '+' (43), although the claim names Shift before Ctrl.
  EXPECT_TRUE(matches("TEXTZOOM_PLUS_KEY", keyEvent(WXK_NUMPAD_ADD, true)));
  EXPECT_FALSE(KeyUtils::isKeyCodeEQString("CTRL+SHIFT+43", keyEvent(WXK_NUMPAD_ADD, true, true)));

  // Unbound actions and empty strings swallow nothing, not even keys GTK reports as 0.
  hotKeyPrefs->ChangePref("HELP_KEY", "");
  EXPECT_FALSE(matches("HELP_KEY", keyEvent(0)));
  EXPECT_FALSE(matches("HELP_KEY", keyEvent(WXK_F1)));
}

TEST_F(FirstStart, ReadableFormsAndCommandNames) {
  start();
  // Wide strings, because the arrow key is shown as a character outside ASCII. The last row checks
  // that an unknown action gives an empty text.
  const std::pair<const char*, const wchar_t*> shown[] = {
      {"SAVEAS_KEY", L"CTRL+SHIFT+S"}, {"HELP_KEY", L"F1"},
      {"RATE_PLUS_KEY", L"ALT+\u2192"}, {"SEARCH_PREV_KEY", L"SHIFT+ENTER"},
      {"KEY_REDO2", L"ALT+SHIFT+BACKSPACE"}, {"KEY_COPY2", L"CTRL+"},
      {"KEY_PASTE2", L"SHIFT+"}, {"KEY_CUT2", L"SHIFT+DEL"},
      {"TEXTZOOM_PLUS_KEY", L"CTRL++"}, {"WAVE_MINUS_KEY", L"ALT+-"},
      {"PLAYPAUSE_HOTKEY", L"F4"}, {"KEY_NO_BREAK_SPACE", L"CTRL+SHIFT+SPACE"},
      {"NO_SUCH_KEY", L""},
  };
  for (const auto& [action, text] : shown)
    EXPECT_EQ(KeyUtils::getHotkeyLabel(action), wxString(text)) << action;

  EXPECT_EQ(KeyUtils::getHotkeyToolTipLabel("PLAY_HOTKEY"), "text of PLAY_LABEL (F9)");
  // HELP_KEY has no label, so the space that separates label and key is left at the front.
  EXPECT_EQ(KeyUtils::getHotkeyToolTipLabel("HELP_KEY"), " (F1)");
  EXPECT_EQ(KeyUtils::addHotkeyLabel("Nothing", "NO_SUCH_KEY"), "Nothing ()");

  // Goes from binding to action to label: 83 is 'S', so Ctrl+S finds SAVE_KEY and its text.
  EXPECT_EQ(KeyUtils::getLabelForKeyString("CTRL+83"), "text of SAVE_LABEL");
  // 340 is F1; its action has no label, so the action's own name is returned instead.
  EXPECT_EQ(KeyUtils::getLabelForKeyString("340"), "HELP_KEY");
  // What the picker writes for Alt+Shift+Backspace names the action holding it.
  EXPECT_EQ(KeyUtils::getLabelForKeyString("ALT+SHIFT+8"), "KEY_REDO2");
  // No action holds this combination, so the result is empty rather than the nearest match with
  // fewer modifiers.
  EXPECT_EQ(KeyUtils::getLabelForKeyString("CTRL+SHIFT+ALT+83"), "");
  hotKeyPrefs->ChangePref("SPEAKER_KEY_0", "CTRL+SHIFT+49");
  EXPECT_EQ(KeyUtils::getLabelForKeyString("CTRL+SHIFT+49"), "SPEAKER_KEY_0");
  // An unbound action holds "", but "" names no command.
  hotKeyPrefs->ChangePref("HELP_KEY", "");
  EXPECT_EQ(KeyUtils::getLabelForKeyString(""), "");
}
