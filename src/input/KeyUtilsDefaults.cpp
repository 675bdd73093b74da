// The factory bindings and the translation keys of the actions' display names.
#include "input/KeyUtils.h"

namespace {

struct DefaultRow {
  const char* action;
  const char* pattern;  // one of "%d", "CTRL+%d", "ALT+%d", "SHIFT+%d", "CTRL+SHIFT+%d", ...
  int keyCode;
  const char* labelKey;  // nullptr: the action has no display name of its own
};

// Modifiers are written in the one canonical order (CTRL, SHIFT, ALT), the same order the
// hotkey picker writes, so whole-string comparisons agree with key matching.
const DefaultRow kDefaults[] = {
    {"COPY_TIME_KEY", "CTRL+%d", WXK_F8, "COPY_TIME_LABEL"},
    {"KEY_FOCUS_EDITOR", "CTRL+%d", 'E', "EDITOR"},
    {"KEY_FOCUS_COMMENT", "CTRL+%d", 'M', "COMMENT_KEY_LABEL"},
    {"PLAY_HOTKEY", "%d", WXK_F9, "PLAY_LABEL"},
    {"PLAYPAUSE_HOTKEY", "%d", WXK_F4, "PLAYPAUSE_LABEL"},
    {"REWIND_HOTKEY", "%d", WXK_F3, "REWIND_LABEL"},
    {"FORWARD_HOTKEY", "%d", WXK_F5, "FORWARD_LABEL"},
    {"HELP_KEY", "%d", WXK_F1, nullptr},
    {"MEDIA_MENU_KEY", "ALT+%d", 'M', nullptr},
    {"PLAY_ON_POS_HOTKEY", "%d", WXK_F6, "PLAY_ON_POS"},
    {"TIMESTAMP_HOTKEY", "%d", WXK_F8, "TIMESTAMP_INSERT_LABEL"},
    {"TIMESTAMP_AREA_HOTKEY", "%d", WXK_F7, "TIMESTAMP_AREA_KEYLABEL"},
    {"TIMESTAMP_DURATION_HOTKEY", "SHIFT+%d", WXK_F7, "DURATION_LABEL"},
    {"SAVE_MENU_KEY", "ALT+%d", 'S', nullptr},
    {"TRANSCRIPT_MENU_KEY", "ALT+%d", 'T', nullptr},
    // The trailing blank is part of the stored key name.
    {"STATIC_PAGE_WITH_KEY ", "%d", WXK_F12, "STATIC_PAGE_WIDTH"},
    {"STOP_HOTKEY", "%d", WXK_F2, "STOP_LABEL"},
    {"SAVE_KEY", "CTRL+%d", 'S', "SAVE_LABEL"},
    {"SAVEAS_KEY", "CTRL+SHIFT+%d", 'S', "SAVEAS_LABEL"},
    {"KEY_SEEK_PLUS", "ALT+%d", WXK_F5, "SEEK_PLUS"},
    {"KEY_SEEK_MINUS", "ALT+%d", WXK_F3, "SEEK_MINUS"},
    {"LOAD_KEY", "CTRL+%d", 'O', "LOAD_LABEL"},
    {"NEW_KEY", "CTRL+%d", 'N', "NEW_LABEL"},
    {"PREFERENCES_KEY", "ALT+%d", 'P', nullptr},
    {"TEXTZOOM_PLUS_KEY", "CTRL+%d", '+', "TOOLTIP_TEXTZOOM_PLUS"},
    {"TEXTZOOM_MINUS_KEY", "CTRL+%d", '-', "TOOLTIP_TEXTZOOM_MINUS"},
    {"TEXTZOOM_DEFAULT_KEY", "CTRL+%d", '0', "TOOLTIP_TEXTZOOM_DEFAULT"},
    {"BOLD_KEY", "CTRL+%d", 'B', "BOLD_LABEL"},
    {"ITALIC_KEY", "CTRL+%d", 'I', "ITALIC_LABEL"},
    {"JUMP_KEY", "CTRL+%d", 'J', "JUMP"},
    {"UNDERLINE_KEY", "CTRL+%d", 'U', "UNDERLINE_LABEL"},
    {"VOLUME_PLUS_KEY", "ALT+%d", WXK_UP, "VOLUME_INCREASE"},
    {"VOLUME_MINUS_KEY", "ALT+%d", WXK_DOWN, "VOLUME_DECREASE"},
    {"RATE_PLUS_KEY", "ALT+%d", WXK_RIGHT, "RATE_INCREASE"},
    {"RATE_MINUS_KEY", "ALT+%d", WXK_LEFT, "RATE_DECREASE"},
    {"FULLSCREEN_KEY", "%d", WXK_F11, "VIEWMODE_KEYLABEL"},
    {"SEARCH_KEY", "CTRL+%d", 'F', "TOOLTIP_SEARCH"},
    {"SEARCH_NEXT_KEY", "%d", WXK_RETURN, "SEARCH_NEXT"},
    {"SEARCH_PREV_KEY", "SHIFT+%d", WXK_RETURN, "SEARCH_PREV"},
    {"WAVE_MINUS_KEY", "ALT+%d", '-', "TOOLTIP_WAVE_MINUS"},
    {"WAVE_PLUS_KEY", "ALT+%d", '+', "TOOLTIP_WAVE_PLUS"},
    {"KEY_UNDO2", "ALT+%d", WXK_BACK, nullptr},
    {"KEY_REDO2", "ALT+SHIFT+%d", WXK_BACK, nullptr},
    {"KEY_COPY2", "CTRL+%d", WXK_INSERT, nullptr},
    {"KEY_PASTE2", "SHIFT+%d", WXK_INSERT, nullptr},
    {"KEY_CUT2", "SHIFT+%d", WXK_DELETE, nullptr},
    {"KEY_NO_BREAK_SPACE", "CTRL+SHIFT+%d", WXK_SPACE, "NO_BREAK_SPACE"},
};

}  // namespace

std::map<wxString, wxString> KeyUtils::getDefaultHotkeys() {
  std::map<wxString, wxString> result;
  for (const DefaultRow& row : kDefaults)
    result[row.action] = wxString::Format(row.pattern, row.keyCode);
  // Autotext shortcuts: Alt+1 .. Alt+9 for indices 0..8, Alt+0 for index 9.
  for (int i = 0; i <= 9; ++i)
    result[wxString::Format("AUTOTEXTKEY_%d", i)] =
        wxString::Format("ALT+%d", '0' + (i + 1) % 10);
  return result;
}

std::map<wxString, wxString> KeyUtils::getDefaultHotkeyLabels() {
  std::map<wxString, wxString> result;
  for (const DefaultRow& row : kDefaults)
    if (row.labelKey) result[row.action] = row.labelKey;
  return result;
}
