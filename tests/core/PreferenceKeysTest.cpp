// The shared constants: their texts are what the stores write and look up, so every one is
// checked against the exact text; the palette against its values.
#include "core/PreferenceKeys.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// A row keeps a reference to the constant, so the comparison reads the program's own object and
// not a copy made for the table. The reference member rules out assigning one row to another, but
// rows can still be copied, which is what building the vector from a braced list needs.
struct KeyRow {
  // Must refer to an object that outlives the call to expectTexts; the shared constants do.
  const wxString& constant;
  const char* text;
};

// Checks one group in three ways: the number of rows, each constant against its literal, and that
// no literal occurs twice. The count is passed as a separate number, so a row that is dropped or
// added makes the test fail until the number is changed as well. All checks are of the EXPECT
// kind, so one wrong text does not hide the others.
void expectTexts(const std::vector<KeyRow>& rows, size_t count) {
  EXPECT_EQ(rows.size(), count);
  // Gathers the expected literals, not the constants. Because each constant must also equal its
  // literal, a repeated literal means two constants naming the same stored entry.
  std::set<std::string> distinct;
  for (const KeyRow& row : rows) {
    EXPECT_EQ(row.constant, wxString(row.text));
    distinct.insert(row.text);
  }
  // With 48 rows and one repeated text the set holds 47 entries and this fails. The set is new for
  // each call, so a text shared between two groups passes, as STATIC_PAGE_WIDTH does in the main
  // and the label group.
  EXPECT_EQ(distinct.size(), count) << "a text appears twice in one group";
}

}  // namespace

// Some of these texts are stems and not whole keys: createKey puts an index behind them, so
// AUTOTEXT_ with 10 becomes AUTOTEXT_10. FS_FUNCTION0 with 1 becomes FS_FUNCTION01, which is also
// listed as a constant of its own, so the stem and its numbered texts have to stay in step.
TEST(PreferenceKeys, MainKeysHaveTheirExactTexts) {
  expectTexts({
      {APPLY_FONT_TO_PARA, "APPLY_FONT_TO_PARA"},
      {AUTOSAVE, "AUTOSAVE"},
      {AUTOSAVE_DIR, "AUTOSAVE_DIR"},
      {AUTOSAVE_TIME, "AUTOSAVE_TIME"},
      {AUTOTEXT_, "AUTOTEXT_"},
      {AUTOTEXT_MNEMONIC_, "AUTOTEXT_MNEMONIC_"},
      {FS_FUNCTION0, "FS_FUNCTION0"},
      {FS_FUNCTION01, "FS_FUNCTION01"},
      {FS_FUNCTION02, "FS_FUNCTION02"},
      {FS_FUNCTION03, "FS_FUNCTION03"},
      {FS_FUNCTION04, "FS_FUNCTION04"},
      {LANGUAGE, "LANGUAGE"},
      {LAST_AUTOTEXT_, "LAST_AUTOTEXT_"},
      {LAST_PATH, "LAST_PATH"},
      {LAST_PATH_AUTOTEXT, "LAST_PATH_AUTOTEXT"},
      {LAST_MEDIA_, "LAST_MEDIA_"},
      {LAST_TRANSCRIPT_, "LAST_TRANSCRIPT_"},
      {LAST_VERSION, "LAST_VERSION"},
      {NEWLINE_ON_PARAEND, "NEWLINE_ON_PARAEND"},
      {NEWS_HINT_VERSION, "NEWS_HINT_VERSION"},
      {OFFSET, "OFFSET"},
      {OFFSET_NEG, "OFFSET_NEG"},
      {OFFSET_TIME, "OFFSET_TIME"},
      {PLAYER_RATE, "PLAYER_RATE"},
      {PLAYER_SEEK, "PLAYER_SEEK"},
      {PLAYER_VOL, "PLAYER_VOL"},
      {PROXY, "PROXY"},
      {SPEAKERMARK, "SPEAKERMARK"},
      {PRESETS_COPIED, "PRESETS_COPIED"},
      {USE_WMP, "USE_WMP"},
      {TEXTZOOMLEVEL, "TEXTZOOMLEVEL"},
      {TIMESTAMP_COLOUR, "TIMESTAMP_COLOUR"},
      {TIMESTAMP_FONT, "TIMESTAMP_FONT"},
      {SAVE_WITH_TIMESTAMPS, "SAVE_WITH_TIMESTAMPS"},
      {SAVE_WITH_PARAGRAPH_NUMBERING, "SAVE_WITH_PARAGRAPH_NUMBERING"},
      {SHOW_BAR_LEFT, "SHOW_BAR_LEFT"},
      {SPEAKERCHANGE, "SPEAKERCHANGE"},
      {STATIC_PAGE_WIDTH, "STATIC_PAGE_WIDTH"},
      {PAGE_FORMAT, "PAGE_FORMAT"},
      {TEXTPANEL_BASIC_FONT, "TEXTPANEL_BASIC_FONT"},
      {TEXTPANEL_BASIC_COLOUR, "TEXTPANEL_BASIC_COLOUR"},
      {TIMESTAMP_FORMAT, "TIMESTAMP_FORMAT"},
      {TIMESTAMP_ON_PARAEND, "TIMESTAMP_ON_PARAEND"},
      {TIMESTAMP_ON_PARASTART, "TIMESTAMP_ON_PARASTART"},
      {VIDEO_ON_TOP, "VIDEO_ON_TOP"},
      {WINDOW_MAXIMIZED, "WINDOW_MAXIMIZED"},
      {WINDOW_HEIGHT, "WINDOW_HEIGHT"},
      {WINDOW_WIDTH, "WINDOW_WIDTH"},
  }, 48);
}

// Lookups in the store are exact, down to a blank at the end, so a changed text would no longer
// find the value saved under the old one. That is why the one row whose text differs from its
// constant's name, STATIC_PAGE_WITH_KEY, is checked once more after the table.
TEST(PreferenceKeys, HotkeyKeysHaveTheirExactTexts) {
  expectTexts({
      {AUTOTEXTKEY_, "AUTOTEXTKEY_"},
      {BOLD_KEY, "BOLD_KEY"},
      {KEY_COPY2, "KEY_COPY2"},
      {COPY_TIME_KEY, "COPY_TIME_KEY"},
      {KEY_CUT2, "KEY_CUT2"},
      {KEY_FOCUS_COMMENT, "KEY_FOCUS_COMMENT"},
      {KEY_FOCUS_EDITOR, "KEY_FOCUS_EDITOR"},
      {FORWARD_HOTKEY, "FORWARD_HOTKEY"},
      {HELP_KEY, "HELP_KEY"},
      {PLAY_ON_POS_HOTKEY, "PLAY_ON_POS_HOTKEY"},
      {FULLSCREEN_KEY, "FULLSCREEN_KEY"},
      {ITALIC_KEY, "ITALIC_KEY"},
      {JUMP_KEY, "JUMP_KEY"},
      {LOAD_KEY, "LOAD_KEY"},
      {MEDIA_MENU_KEY, "MEDIA_MENU_KEY"},
      {NEW_KEY, "NEW_KEY"},
      {KEY_NO_BREAK_SPACE, "KEY_NO_BREAK_SPACE"},
      {PREFERENCES_KEY, "PREFERENCES_KEY"},
      {KEY_PASTE2, "KEY_PASTE2"},
      {PLAY_HOTKEY, "PLAY_HOTKEY"},
      {PLAYPAUSE_HOTKEY, "PLAYPAUSE_HOTKEY"},
      {RATE_MINUS_KEY, "RATE_MINUS_KEY"},
      {RATE_PLUS_KEY, "RATE_PLUS_KEY"},
      {KEY_REDO2, "KEY_REDO2"},
      {REWIND_HOTKEY, "REWIND_HOTKEY"},
      {SAVE_MENU_KEY, "SAVE_MENU_KEY"},
      {SAVE_KEY, "SAVE_KEY"},
      {SAVEAS_KEY, "SAVEAS_KEY"},
      {SPEAKER_KEY_, "SPEAKER_KEY_"},
      {SEARCH_KEY, "SEARCH_KEY"},
      {SEARCH_NEXT_KEY, "SEARCH_NEXT_KEY"},
      {SEARCH_PREV_KEY, "SEARCH_PREV_KEY"},
      {KEY_SEEK_PLUS, "KEY_SEEK_PLUS"},
      {KEY_SEEK_MINUS, "KEY_SEEK_MINUS"},
      {STATIC_PAGE_WITH_KEY, "STATIC_PAGE_WITH_KEY "},
      {STOP_HOTKEY, "STOP_HOTKEY"},
      {TEXTZOOM_DEFAULT_KEY, "TEXTZOOM_DEFAULT_KEY"},
      {TEXTZOOM_PLUS_KEY, "TEXTZOOM_PLUS_KEY"},
      {TEXTZOOM_MINUS_KEY, "TEXTZOOM_MINUS_KEY"},
      {TIMESTAMP_HOTKEY, "TIMESTAMP_HOTKEY"},
      {TIMESTAMP_AREA_HOTKEY, "TIMESTAMP_AREA_HOTKEY"},
      {TIMESTAMP_DURATION_HOTKEY, "TIMESTAMP_DURATION_HOTKEY"},
      {TRANSCRIPT_MENU_KEY, "TRANSCRIPT_MENU_KEY"},
      {UNDERLINE_KEY, "UNDERLINE_KEY"},
      {KEY_UNDO2, "KEY_UNDO2"},
      {VOLUME_MINUS_KEY, "VOLUME_MINUS_KEY"},
      {VOLUME_PLUS_KEY, "VOLUME_PLUS_KEY"},
      {WAVE_PLUS_KEY, "WAVE_PLUS_KEY"},
      {WAVE_MINUS_KEY, "WAVE_MINUS_KEY"},
  }, 49);
  // The stored key ends in one blank and spells WITH.
  EXPECT_EQ(STATIC_PAGE_WITH_KEY, wxString("STATIC_PAGE_WITH_KEY "));
}

// STATIC_PAGE_WIDTH_LABEL is the only row here whose text is not the name of its constant. Its
// text also appears in the main group, which expectTexts accepts because it looks for repeats
// within one call only.
TEST(PreferenceKeys, LabelKeysHaveTheirExactTexts) {
  expectTexts({
      {BOLD_LABEL, "BOLD_LABEL"},
      {TOOLTIP_COPY, "TOOLTIP_COPY"},
      {COPY_TIME_LABEL, "COPY_TIME_LABEL"},
      {TOOLTIP_CUT, "TOOLTIP_CUT"},
      {COMMENT_KEY_LABEL, "COMMENT_KEY_LABEL"},
      {EDITOR, "EDITOR"},
      {FORWARD_LABEL, "FORWARD_LABEL"},
      {HELP, "HELP"},
      {PLAY_ON_POS, "PLAY_ON_POS"},
      {VIEWMODE_KEYLABEL, "VIEWMODE_KEYLABEL"},
      {ITALIC_LABEL, "ITALIC_LABEL"},
      {JUMP, "JUMP"},
      {LOAD_LABEL, "LOAD_LABEL"},
      {NEW_LABEL, "NEW_LABEL"},
      {NO_BREAK_SPACE, "NO_BREAK_SPACE"},
      {TOOLTIP_PASTE, "TOOLTIP_PASTE"},
      {PLAY_LABEL, "PLAY_LABEL"},
      {PLAYPAUSE_LABEL, "PLAYPAUSE_LABEL"},
      {RATE_DECREASE, "RATE_DECREASE"},
      {RATE_INCREASE, "RATE_INCREASE"},
      {TOOLTIP_REDO, "TOOLTIP_REDO"},
      {REWIND_LABEL, "REWIND_LABEL"},
      {SAVE_LABEL, "SAVE_LABEL"},
      {SAVEAS_LABEL, "SAVEAS_LABEL"},
      {TOOLTIP_SEARCH, "TOOLTIP_SEARCH"},
      {SEARCH_NEXT, "SEARCH_NEXT"},
      {SEARCH_PREV, "SEARCH_PREV"},
      {SEEK_PLUS, "SEEK_PLUS"},
      {SEEK_MINUS, "SEEK_MINUS"},
      {STATIC_PAGE_WIDTH_LABEL, "STATIC_PAGE_WIDTH"},
      {STOP_LABEL, "STOP_LABEL"},
      {TOOLTIP_TEXTZOOM_DEFAULT, "TOOLTIP_TEXTZOOM_DEFAULT"},
      {TOOLTIP_TEXTZOOM_PLUS, "TOOLTIP_TEXTZOOM_PLUS"},
      {TOOLTIP_TEXTZOOM_MINUS, "TOOLTIP_TEXTZOOM_MINUS"},
      {TIMESTAMP_INSERT_LABEL, "TIMESTAMP_INSERT_LABEL"},
      {TIMESTAMP_AREA_KEYLABEL, "TIMESTAMP_AREA_KEYLABEL"},
      {DURATION_LABEL, "DURATION_LABEL"},
      {UNDERLINE_LABEL, "UNDERLINE_LABEL"},
      {TOOLTIP_UNDO, "TOOLTIP_UNDO"},
      {VOLUME_DECREASE, "VOLUME_DECREASE"},
      {VOLUME_INCREASE, "VOLUME_INCREASE"},
      {TOOLTIP_WAVE_PLUS, "TOOLTIP_WAVE_PLUS"},
      {TOOLTIP_WAVE_MINUS, "TOOLTIP_WAVE_MINUS"},
  }, 43);
  // The label key of the fixed-page-width hotkey is the same text as the main setting.
  EXPECT_EQ(STATIC_PAGE_WIDTH_LABEL, STATIC_PAGE_WIDTH);
}

// Compares by position: a code and a name belong together because they have the same index, and a
// preset colour is known by its index alone. Putting entries in another order therefore fails here
// even if no value changes.
TEST(PreferenceKeys, LanguagesVersionAndPalette) {
  const char* codes[] = {"de", "en", "es", "pt", "fa", "fr", "pl", "ru", "bo", "nl", "it"};
  // The names are written as UTF-8 bytes, so they do not depend on the encoding the compiler
  // assumes for this source. A hex escape takes in all hex digits that follow it, and the "a" of
  // "ais" is one, so that literal is split in two to end the escape after A7.
  const char* names[] = {"Deutsch", "English", "Espa\xC3\xB1ol", "Portugu\xC3\xAAs",
                         "\xD9\x81\xD8\xA7\xD8\xB1\xD8\xB3\xDB\x8C", "Fran\xC3\xA7" "ais", "Polski",
                         "\xD0\xA0\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9",
                         "\xE0\xBD\x96\xE0\xBD\xBC\xE0\xBD\x91\xE0\xBC\x8B\xE0\xBD\xA6\xE0\xBE\x90\xE0\xBD\x91",
                         "Nederlands", "Italiano"};
  // ASSERT leaves the test at once. The two local arrays hold 11 entries, so a larger
  // LANGUAGE_COUNT would make the loop read past their ends.
  ASSERT_EQ(LANGUAGE_COUNT, 11);
  for (int i = 0; i < LANGUAGE_COUNT; ++i) {
    EXPECT_EQ(LANGUAGE_CODES[i], codes[i]);
    // FromUTF8 names the encoding outright, so the result does not depend on the locale the test
    // runs in. The index is printed because the name itself may not be readable on a console.
    EXPECT_EQ(LANGUAGE_NAMES[i], wxString::FromUTF8(names[i])) << i;
  }
  // The version is a plain literal, so raising PROGRAM_VERSION means changing this line too.
  EXPECT_EQ(PROGRAM_VERSION, "7.0.6");

  // The bound of 24 is fixed, and the language fills missing rows with zeros. Leaving out a row in
  // the middle thus compiles, but moves the later colours up by one and shows as mismatches in the
  // loop.
  const unsigned char presets[24][3] = {
      {210, 162, 215}, {152, 187, 223}, {183, 252, 189}, {220, 238, 127}, {242, 255, 127},
      {255, 167, 133}, {255, 194, 224}, {255, 255, 255}, {186, 79, 147}, {73, 147, 199},
      {7, 192, 178}, {124, 179, 33}, {235, 218, 114}, {239, 124, 0}, {224, 0, 43},
      {165, 165, 165}, {102, 0, 165}, {4, 75, 155}, {7, 146, 112}, {29, 106, 50},
      {242, 201, 53}, {154, 76, 37}, {128, 7, 18}, {0, 0, 0}};
  for (int i = 0; i < 24; ++i)
    EXPECT_EQ(PRESET_COLOURS[i], wxColour(presets[i][0], presets[i][1], presets[i][2])) << i;

  // The numbering goes on where the presets, 0 to 23, end: COLOUR_24 to COLOUR_87 makes 87 - 24 +
  // 1 = 64 entries. Several entries share the same values, so unlike the key texts they are not
  // checked for repeats.
  const struct {
    const wxColour& colour;
    unsigned char r, g, b;
  } interfaceColours[] = {
      {COLOUR_24, 234, 230, 233},
      {COLOUR_25, 237, 237, 237},
      {COLOUR_26, 255, 255, 255},
      {COLOUR_27, 226, 236, 249},
      {COLOUR_28, 80, 80, 80},
      {COLOUR_29, 60, 60, 60},
      {COLOUR_30, 106, 106, 106},
      {COLOUR_31, 218, 217, 205},
      {COLOUR_32, 104, 104, 104},
      {COLOUR_33, 163, 163, 163},
      {COLOUR_34, 98, 98, 98},
      {COLOUR_35, 116, 116, 116},
      {COLOUR_36, 232, 232, 232},
      {COLOUR_37, 202, 202, 202},
      {COLOUR_38, 255, 255, 255},
      {COLOUR_39, 255, 255, 255},
      {COLOUR_40, 29, 29, 29},
      {COLOUR_41, 179, 179, 179},
      {COLOUR_42, 187, 187, 187},
      {COLOUR_43, 29, 29, 29},
      {COLOUR_44, 255, 114, 1},
      {COLOUR_45, 255, 157, 78},
      {COLOUR_46, 98, 97, 97},
      {COLOUR_47, 71, 71, 71},
      {COLOUR_48, 200, 200, 200},
      {COLOUR_49, 98, 98, 98},
      {COLOUR_50, 247, 107, 50},
      {COLOUR_51, 255, 255, 255},
      {COLOUR_52, 232, 232, 232},
      {COLOUR_53, 255, 255, 255},
      {COLOUR_54, 165, 165, 165},
      {COLOUR_55, 165, 165, 165},
      {COLOUR_56, 255, 255, 255},
      {COLOUR_57, 255, 0, 204},
      {COLOUR_58, 29, 29, 29},
      {COLOUR_59, 240, 240, 240},
      {COLOUR_60, 100, 100, 100},
      {COLOUR_61, 255, 255, 255},
      {COLOUR_62, 71, 71, 71},
      {COLOUR_63, 232, 232, 232},
      {COLOUR_64, 141, 141, 141},
      {COLOUR_65, 239, 8, 8},
      {COLOUR_66, 255, 173, 107},
      {COLOUR_67, 86, 85, 85},
      {COLOUR_68, 255, 114, 1},
      {COLOUR_69, 98, 97, 97},
      {COLOUR_70, 210, 210, 210},
      {COLOUR_71, 234, 230, 233},
      {COLOUR_72, 116, 116, 116},
      {COLOUR_73, 71, 71, 71},
      {COLOUR_74, 255, 255, 255},
      {COLOUR_75, 247, 107, 50},
      {COLOUR_76, 98, 98, 98},
      {COLOUR_77, 71, 71, 71},
      {COLOUR_78, 247, 107, 50},
      {COLOUR_79, 247, 107, 50},
      {COLOUR_80, 255, 255, 255},
      {COLOUR_81, 255, 255, 255},
      {COLOUR_82, 255, 255, 255},
      {COLOUR_83, 248, 149, 90},
      {COLOUR_84, 116, 116, 116},
      {COLOUR_85, 255, 255, 255},
      {COLOUR_86, 232, 232, 232},
      {COLOUR_87, 250, 122, 32},
  };
  // The array takes its length from its rows, so only this check notices a row that was left out.
  EXPECT_EQ(sizeof interfaceColours / sizeof interfaceColours[0], 64u);
  for (const auto& c : interfaceColours) {
    // The channels are cast to int for the message because a stream prints an unsigned char as a
    // character, not as a number.
    EXPECT_EQ(c.colour, wxColour(c.r, c.g, c.b)) << int(c.r) << "," << int(c.g) << "," << int(c.b);
    // The table lists only red, green and blue, so opacity is checked on its own.
    EXPECT_EQ(c.colour.Alpha(), wxALPHA_OPAQUE);
  }
}
