/*
 * Checks the built-in English texts in two forms: the raw table of key and text entries, and the
 * map that initEnglishTexts builds from English texts for lookup by key. The table is compared
 * with a key list read from a data file, which catches a key that is lost, added or entered twice.
 * Further tests pin chosen texts character by character, fill placeholders the way callers do, and
 * fix which texts may hold a percent sign. Adding or removing a key therefore means changing the
 * data file and the expected count of 268 along with the table.
 */
#include "translations/TextTables.h"

#include "support/TestPaths.h"

#include <fstream>
#include <gtest/gtest.h>
#include <set>

namespace {
// Reads one key per line and skips empty lines. A file that cannot be opened gives an empty set,
// which the size check in the test below reports.
std::set<wxString> expectedKeys() {
  std::ifstream in(zt::test::dataDir() / "translations" / "english-keys.txt");
  std::set<wxString> keys;
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) keys.insert(wxString::FromUTF8(line));
  return keys;
}
}  // namespace

TEST(EnglishTexts, HoldExactlyEveryKeyOnceAndNoEmptyText) {
  std::set<wxString> expected = expectedKeys();
  // An assertion that ends the test, because comparing the table with an incomplete key list would
  // only produce misleading failures.
  ASSERT_EQ(expected.size(), 268u);

  TextTable table = englishTextEntries();
  std::set<wxString> seen;
  for (std::size_t i = 0; i < table.count; ++i) {
    wxString key = table.entries[i].key;
    wxString text = table.entries[i].text;
    // The raw table is walked because a map would hide a double entry: insert reports false for a
    // key it already holds.
    EXPECT_TRUE(seen.insert(key).second) << "twice: " << key;
    EXPECT_FALSE(text.empty()) << key;
    EXPECT_FALSE(text.StartsWith(" ")) << key;
    EXPECT_EQ(text.Find('\t'), wxNOT_FOUND) << key;
  }
  EXPECT_EQ(seen, expected);

  std::unique_ptr<preferenceMap> map = initEnglishTexts();
  // The same count as the table's distinct keys, so building the map lost none and added none.
  EXPECT_EQ(map->size(), 268u);
}

TEST(EnglishTexts, TextsAreKeptExactly) {
  std::unique_ptr<preferenceMap> texts = initEnglishTexts();
  struct Case {
    const char* key;
    // A wxString, not a char pointer, so that rows can also hold wide literals with characters
    // such as U+2260.
    wxString text;
  };
  // Blanks at the end and line breaks inside a text are part of what is compared, because callers
  // append to some texts and show others as they are.
  const Case cases[] = {
      {"BOLD_LABEL", "Bold"},
      {"SAVE_CHANGES", "Would you like to save the changes in your transcript?"},
      {"REPLACE_LABEL", "Replace "},  // the blank stands before what callers append
      {"LOAD_UPDATE", "An update is available - do you want to install? "},
      {"STATIC_PAGE_WIDTH", "Fixed page with"},
      {"CASE_SENSE_LABEL", wxString(L"A \u2260 a")},
      {"TOOLTIP_TEXTZOOM_PLUS_WITH_INFO", wxString(L"Zoom text in (%d \u27A4 %d)")},
      {"OPTION_INFO_AUTOSAVE",
       "the program regularly creates backups of your work. You \ncan set the interval "
       "according to your needs."},
      {"NEWS_HINT_70_8",
       "Predefined texts can now also be inserted automatically without a keyboard shortcut, "
       "simply with letter(s) + spacebar (as for example with \"mfg\")."},
      {"ERROR_MISSING_DEPENDENCIES",
       "%name% is missing. Please install %name% and ensure that Zettora has permission to "
       "execute this"},
      {"FOOTSWITCH_CONFIG_03", "Right"},
      {"CHANGE_AFTER_RESTART", "This change takes effect after restarting Zettora!"},
  };
  for (const Case& c : cases) EXPECT_EQ((*texts)[c.key], c.text) << c.key;

  // Long texts are pinned at their start and end, or by a phrase inside, instead of being repeated
  // in full.
  const wxString jump = (*texts)["JUMP_INFO"];
  EXPECT_TRUE(jump.StartsWith(wxString(L"\u2022 \"10\": 10 minutes (absolut)\n"))) << jump;
  EXPECT_TRUE(jump.EndsWith("\"+1:20\": Fast-forward 1 minute, 20 seconds")) << jump;
  const wxString timestamps = (*texts)["OPTION_INFO_TIMESTAMPS"];
  EXPECT_NE(timestamps.Find(wxString(L"\u201CHH\u201D for hours")), wxNOT_FOUND);
  EXPECT_TRUE(timestamps.EndsWith(", . : ; - _ / ( ) { } [ ] < > #"));
  EXPECT_TRUE((*texts)["MANUAL_LINK"].StartsWith("https://"));
  EXPECT_TRUE((*texts)["FAQ_URL"].StartsWith("https://"));
  EXPECT_TRUE((*texts)["WAVEFORM_LOAD_ERROR"].StartsWith("The waveform couldn't be loaded. \n\n"));
}

TEST(EnglishTexts, CallersFormatTheirPlaceholdersInOrder) {
  std::unique_ptr<preferenceMap> texts = initEnglishTexts();
  // Values are filled by position: the size before the change comes first, the new one second. A
  // text with its fields in another order would show the two swapped.
  EXPECT_EQ(wxString::Format((*texts)["TOOLTIP_TEXTZOOM_MINUS_WITH_INFO"], 3, 2),
            wxString(L"Zoom text out (3 \u27A4 2)"));
  EXPECT_EQ(wxString::Format((*texts)["AUTOTEXT_LABEL"], 1), "Text 1");
  EXPECT_EQ(wxString::Format((*texts)["AUTOTEXT_LABEL"], 10), "Text 10");
  // The number's own field is put in front of the text, so the whole sum becomes the format;
  // "Min." must not bring in a percent sign of its own.
  EXPECT_EQ(wxString::Format("%d " + (*texts)["MINUTES_SHORT"], 12), "12 Min.");
  EXPECT_EQ(wxString::Format((*texts)["ERROR_HOTKEY_IS_USED"], "CTRL+S", "Save"),
            "The shortcut CTRL+S is already in use for Save.");
  EXPECT_EQ(wxString::Format((*texts)["TIMESTAMP_FORMAT_RECOGNIZED"], "#HH:MM:SS-m#"),
            "The timestamp format #HH:MM:SS-m# was recognized. Should this be used?");

  // Only these texts hold a percent sign; a caller formats none of the others.
  const std::set<wxString> withPercent = {
      "AUTOTEXT_LABEL",   "ERROR_HOTKEY_IS_USED", "SPEAKER_KEY_LABEL",
      "SPEAKER_INACTIVE_KEY_LABEL", "TEXT_ZOOM", "TIMESTAMP_FORMAT_RECOGNIZED",
      "TOOLTIP_TEXTZOOM_PLUS_WITH_INFO", "TOOLTIP_TEXTZOOM_MINUS_WITH_INFO",
      "ERROR_MISSING_DEPENDENCIES", "WAVEFORM_LOADING_PERCENT", "ERROR_FILE_READ_FAILED",
      "ERROR_TRANSCRIPT_TOO_LARGE", "ERROR_FILE_OPEN_FAILED", "ERROR_SAVE_FAILED",
      "ERROR_AUTOSAVE_FAILED", "LOAD_LAST_PROJECT_CHANGED_LATER",
      "ERROR_CRASH_RECORD_UNREADABLE", "ERROR_CRASH_RECORD_NOT_WRITTEN", "SETTINGS_NOT_SAVED",
      "LOADING_TRANSCRIPT", "ERROR_TRANSCRIPT_TOO_MUCH_TEXT", "ERROR_SAVE_CHARACTER",
      "ERROR_SAVE_XML_CHARACTER", "ERROR_NOT_A_VALID_XML_TRANSCRIPT"};
  // The comparison works both ways: a percent sign in an unlisted text fails, and so does a listed
  // text that has lost its sign. A new text with a field must be added to the set above.
  for (const auto& [key, text] : *texts)
    EXPECT_EQ(text.Find('%') != wxNOT_FOUND, withPercent.count(key) == 1) << key;
}
