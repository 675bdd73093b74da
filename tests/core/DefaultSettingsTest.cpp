// The defaults of the main settings: every registration in its order with its text, which
// keys the reset of the options brings back, and how they meet a loaded prefs file.
#include "core/AppGlobals.h"
#include "core/DefaultSettings.h"
#include "core/PreferenceManager.h"
#include "core/TextConversions.h"
#include "core/Fonts.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <wx/stdpaths.h>

namespace {

// One expected registration. The place of a row in the table counts as well as its content,
// because the first test compares the whole key order, so a default added or moved in the program
// needs the same move here.
struct Row {
  const char* key;
  const char* value;
  bool resettable;
};

// "@FONT" stands for the text form of the basic font, "@DOCS" for the documents folder.
const Row kDefaults[] = {
    {"PROXY", "", false},
    {"WINDOW_WIDTH", "1000", false},
    {"WINDOW_HEIGHT", "500", false},
    {"WINDOW_MAXIMIZED", "0", false},
    {"SHOW_BAR_LEFT", "0", false},
    {"PLAYER_SEEK", "2000", true},
    {"PLAYER_VOL", "100", true},
    {"PLAYER_RATE", "100", true},
    {"TIMESTAMP_FORMAT", "#HH:MM:SS-m#", false},
    {"TIMESTAMP_FONT", "!@FONT", false},
    {"TIMESTAMP_COLOUR", "128,128,128", false},
    {"TIMESTAMP_ON_PARASTART", "0", true},
    {"TIMESTAMP_ON_PARAEND", "1", true},
    {"NEWLINE_ON_PARAEND", "1", true},
    {"STATIC_PAGE_WIDTH", "0", false},
    {"SPEAKERCHANGE", "1", true},
    {"SPEAKERMARK", "1", true},
    {"APPLY_FONT_TO_PARA", "0", true},
    {"TEXTPANEL_BASIC_FONT", "@FONT", true},
    {"TEXTPANEL_BASIC_COLOUR", "0,0,0", true},
    {"LAST_PATH", "@DOCS", false},
    {"LAST_TRANSCRIPT_1", "", false},
    {"LAST_MEDIA_1", "", false},
    {"LAST_TRANSCRIPT_2", "", false},
    {"LAST_MEDIA_2", "", false},
    {"LAST_TRANSCRIPT_3", "", false},
    {"LAST_MEDIA_3", "", false},
    {"LAST_TRANSCRIPT_4", "", false},
    {"LAST_MEDIA_4", "", false},
    {"TEXTZOOMLEVEL", "0", true},
    {"LANGUAGE", "NONE", false},
    {"OFFSET", "0", false},
    {"OFFSET_TIME", "0", false},
    {"OFFSET_NEG", "0", false},
    {"AUTOSAVE", "1", true},
    {"VIDEO_ON_TOP", "1", true},
    {"AUTOSAVE_TIME", "5", true},
    {"USE_WMP", "0", true},
    {"FS_FUNCTION01", "REWIND_HOTKEY", true},
    {"FS_FUNCTION02", "PLAY_HOTKEY", true},
    {"FS_FUNCTION03", "FORWARD_HOTKEY", true},
    {"FS_FUNCTION04", "TIMESTAMP_HOTKEY", true},
    {"SAVE_WITH_PARAGRAPH_NUMBERING", "0", true},
    {"SAVE_WITH_TIMESTAMPS", "1", true},
    {"PAGE_FORMAT", "A4", true},
};

// Logs the key of each event and ignores its type, so additions, changes and resets look alike in
// the list. A test has to empty the list between phases to tell them apart.
struct KeyLog : PreferenceObserver {
  std::vector<std::string> keys;
  void onPreferenceEvent(wxString key, PreferenceEventType) override {
    keys.push_back(std::string(key.utf8_str()));
  }
};

// Fills in the placeholders wherever they stand in the text, so "!@FONT" keeps its leading mark
// and becomes "!Nimbus Sans L:12:0:0:0" for the font of the first test. Rows without a placeholder
// come back as written.
wxString expectedValue(const Row& row, const wxString& fontText, const wxString& docs) {
  wxString value = wxString::FromUTF8(row.value);
  value.Replace("@FONT", fontText);
  value.Replace("@DOCS", docs);
  return value;
}

}  // namespace

TEST(DefaultSettings, RegistersEveryDefaultInOrderWithItsResetFlag) {
  const wxFont font(12, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false,
                    "Nimbus Sans L");
  const wxString docs = "/home/someone/Documents";
  // The expectations below are themselves built with fontToText, so an error in it would show up
  // on both sides and cancel out. Pinning the literal text first rules that out.
  ASSERT_EQ(fontToText(font), "Nimbus Sans L:12:0:0:0");

  // Load is not called in this test, so the values can only come from the registrations and from
  // the changes made below.
  PreferenceManager prefs{wxFileName()};
  KeyLog registered;
  // The observer has to be in place for each key before that key exists, or the notification sent
  // by its registration would be missed.
  for (const Row& row : kDefaults) prefs.registerObserver(&registered, row.key);
  DefaultSettings::initSimplePrefs(prefs, font, docs);

  std::vector<std::string> order, resettable;
  for (const Row& row : kDefaults) {
    SCOPED_TRACE(row.key);
    order.push_back(row.key);
    if (row.resettable) resettable.push_back(row.key);
    // Checked apart from the value, because several defaults are empty texts and an empty result
    // alone says little about whether the key was registered.
    EXPECT_TRUE(prefs.keyExists(row.key));
    EXPECT_EQ(prefs.GetPref(row.key), expectedValue(row, fontToText(font), docs));
  }
  EXPECT_EQ(registered.keys, order);  // Add notifies once per registration, in order

  // Everything changed, then reset: exactly the resettable keys come back, in list order.
  for (const Row& row : kDefaults) prefs.ChangePref(row.key, "changed");
  // The log still holds the registrations from above. Without this the comparison would not see
  // the keys of the reset alone.
  registered.keys.clear();
  prefs.ResetAll();
  EXPECT_EQ(registered.keys, resettable);
  for (const Row& row : kDefaults) {
    SCOPED_TRACE(row.key);
    // For example PLAYER_VOL goes from "changed" back to "100", while WINDOW_WIDTH stays "changed"
    // because its row is not resettable.
    EXPECT_EQ(prefs.GetPref(row.key),
              row.resettable ? expectedValue(row, fontToText(font), docs) : wxString("changed"));
  }
  // The log is declared after the manager and so is destroyed before it. Deregistering here keeps
  // the manager from holding a pointer to a dead observer.
  prefs.deregisterObserver(&registered);
}

// The form without arguments takes its font and target from globals, so the fonts must be
// initialised and mainPrefs must point to a manager before the call.
TEST(DefaultSettings, ProgramFormUsesMainPrefsTheLargeFontAndTheDocumentsFolder) {
  Fonts::initFonts();
  mainPrefs = new PreferenceManager(wxFileName());
  DefaultSettings::initSimplePrefs();
  EXPECT_EQ(mainPrefs->GetPref("TEXTPANEL_BASIC_FONT"), fontToText(Fonts::LARGE_FONT));
  EXPECT_EQ(mainPrefs->GetPref("TIMESTAMP_FONT"), "!" + fontToText(Fonts::LARGE_FONT));
  EXPECT_TRUE(mainPrefs->GetPref("TEXTPANEL_BASIC_FONT").EndsWith(":12:0:0:0"));
  EXPECT_EQ(mainPrefs->GetPref("LAST_PATH"), wxStandardPaths::Get().GetDocumentsDir());
  EXPECT_FALSE(mainPrefs->GetPref("LAST_PATH").empty());
  // The global outlives this test, so it is cleared after the delete and later tests in the same
  // process do not meet a dangling pointer.
  delete mainPrefs;
  mainPrefs = nullptr;
}

TEST(DefaultSettings, LoadedFileOverridesAndResetRestores) {
  const auto dir = zt::test::scratchDir("defaults");
  const wxFont font(12, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL);

  // The file names only LANGUAGE. After Load that key has the file's value, while AUTOSAVE_TIME
  // keeps the 5 it was registered with.
  zt::test::writeFileBytes(dir / "without.pref", "LANGUAGE=de\n");
  PreferenceManager without(wxFileName((dir / "without.pref").string()));
  DefaultSettings::initSimplePrefs(without, font, "/docs");
  without.Load();
  EXPECT_EQ(without.GetPrefInt("AUTOSAVE_TIME"), 5);
  EXPECT_EQ(without.GetPref("LANGUAGE"), "de");

  // The manager is given a scratch copy, which keeps the shared data file out of its reach.
  zt::test::writeFileBytes(dir / "with.pref", zt::test::readFileBytes(
      zt::test::dataDir() / "app" / "prefs-user.pref"));
  PreferenceManager with(wxFileName((dir / "with.pref").string()));
  DefaultSettings::initSimplePrefs(with, font, "/docs");
  with.Load();
  EXPECT_EQ(with.GetPrefInt("AUTOSAVE_TIME"), 10);
  EXPECT_EQ(with.GetPref("LAST_MEDIA_2"), "/home/u/interview.mp3");
  EXPECT_EQ(with.GetPref("LANGUAGE"), "fr");
  // The reset goes back to the registered default and not to the loaded value: AUTOSAVE_TIME was
  // 5, became 10 through the file and is 5 again. Keys that are not resettable keep what the file
  // gave them.
  with.ResetAll();
  EXPECT_EQ(with.GetPrefInt("AUTOSAVE_TIME"), 5);
  EXPECT_EQ(with.GetPref("LAST_MEDIA_2"), "/home/u/interview.mp3");  // not resettable
  EXPECT_EQ(with.GetPref("LANGUAGE"), "fr");
}
