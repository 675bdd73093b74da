// The action keys of the hotkey store (hotKeyPrefs, "hotkeys.pref") and the translation keys
// of their display labels (looked up in languagePrefs). Part of the shared constants
// (PreferenceKeys.h); may be included on its own. The two groups pair in this order, the
// label group skipping the actions without a label key (the menu keys); which pairs carry a
// label in hotKeyPrefs is decided by KeyUtils::getDefaultHotkeyLabels.
#pragma once

#include <wx/string.h>

// Action keys. "AUTOTEXTKEY_" and "SPEAKER_KEY_" are bases of numbered keys.
static const wxString AUTOTEXTKEY_ = wxT("AUTOTEXTKEY_");
// This text is also what stands before the "=" in a file written by PreferenceManager::Save.
// Changing it orphans a stored value: Load would still put the old line into the map under the old
// text, a lookup by the new text would not find it, and the next save would write the old line
// again.
static const wxString BOLD_KEY = wxT("BOLD_KEY");
// The digit belongs to the fixed text here, as in the cut, paste, redo and undo keys; it is no
// index to count up. The label partner is TOOLTIP_COPY.
static const wxString KEY_COPY2 = wxT("KEY_COPY2");
static const wxString COPY_TIME_KEY = wxT("COPY_TIME_KEY");
static const wxString KEY_CUT2 = wxT("KEY_CUT2");
// Pairs with COMMENT_KEY_LABEL; the names differ, so only the position in the two groups shows it.
static const wxString KEY_FOCUS_COMMENT = wxT("KEY_FOCUS_COMMENT");
static const wxString KEY_FOCUS_EDITOR = wxT("KEY_FOCUS_EDITOR");
static const wxString FORWARD_HOTKEY = wxT("FORWARD_HOTKEY");
static const wxString HELP_KEY = wxT("HELP_KEY");
static const wxString PLAY_ON_POS_HOTKEY = wxT("PLAY_ON_POS_HOTKEY");
// Its partner in the label group is VIEWMODE_KEYLABEL, between PLAY_ON_POS and ITALIC_LABEL.
static const wxString FULLSCREEN_KEY = wxT("FULLSCREEN_KEY");
static const wxString ITALIC_KEY = wxT("ITALIC_KEY");
static const wxString JUMP_KEY = wxT("JUMP_KEY");
static const wxString LOAD_KEY = wxT("LOAD_KEY");
// Has no partner below: LOAD_LABEL is followed directly by NEW_LABEL.
static const wxString MEDIA_MENU_KEY = wxT("MEDIA_MENU_KEY");
static const wxString NEW_KEY = wxT("NEW_KEY");
static const wxString KEY_NO_BREAK_SPACE = wxT("KEY_NO_BREAK_SPACE");
// Also without a label key: NO_BREAK_SPACE is followed directly by TOOLTIP_PASTE.
static const wxString PREFERENCES_KEY = wxT("PREFERENCES_KEY");
static const wxString KEY_PASTE2 = wxT("KEY_PASTE2");
static const wxString PLAY_HOTKEY = wxT("PLAY_HOTKEY");
static const wxString PLAYPAUSE_HOTKEY = wxT("PLAYPAUSE_HOTKEY");
// Minus stands before plus here and for the volume, but after it for seek, text zoom and wave. The
// label group repeats each order, so swapping a pair in one group alone breaks the match.
static const wxString RATE_MINUS_KEY = wxT("RATE_MINUS_KEY");
static const wxString RATE_PLUS_KEY = wxT("RATE_PLUS_KEY");
static const wxString KEY_REDO2 = wxT("KEY_REDO2");
static const wxString REWIND_HOTKEY = wxT("REWIND_HOTKEY");
static const wxString SAVE_MENU_KEY = wxT("SAVE_MENU_KEY");
static const wxString SAVE_KEY = wxT("SAVE_KEY");
static const wxString SAVEAS_KEY = wxT("SAVEAS_KEY");
// PreferenceManager::createKey appends the plain decimal number without padding, so base and 3
// give "SPEAKER_KEY_3", and 12 gives "SPEAKER_KEY_12". The base itself has no label key.
static const wxString SPEAKER_KEY_ = wxT("SPEAKER_KEY_");
static const wxString SEARCH_KEY = wxT("SEARCH_KEY");
static const wxString SEARCH_NEXT_KEY = wxT("SEARCH_NEXT_KEY");
static const wxString SEARCH_PREV_KEY = wxT("SEARCH_PREV_KEY");
static const wxString KEY_SEEK_PLUS = wxT("KEY_SEEK_PLUS");
static const wxString KEY_SEEK_MINUS = wxT("KEY_SEEK_MINUS");
// The trailing blank (and WITH for WIDTH) is part of the stored key.
static const wxString STATIC_PAGE_WITH_KEY = wxT("STATIC_PAGE_WITH_KEY ");
static const wxString STOP_HOTKEY = wxT("STOP_HOTKEY");
static const wxString TEXTZOOM_DEFAULT_KEY = wxT("TEXTZOOM_DEFAULT_KEY");
static const wxString TEXTZOOM_PLUS_KEY = wxT("TEXTZOOM_PLUS_KEY");
static const wxString TEXTZOOM_MINUS_KEY = wxT("TEXTZOOM_MINUS_KEY");
// Pairs with TIMESTAMP_INSERT_LABEL, and the duration key two lines on with DURATION_LABEL.
static const wxString TIMESTAMP_HOTKEY = wxT("TIMESTAMP_HOTKEY");
static const wxString TIMESTAMP_AREA_HOTKEY = wxT("TIMESTAMP_AREA_HOTKEY");
static const wxString TIMESTAMP_DURATION_HOTKEY = wxT("TIMESTAMP_DURATION_HOTKEY");
static const wxString TRANSCRIPT_MENU_KEY = wxT("TRANSCRIPT_MENU_KEY");
static const wxString UNDERLINE_KEY = wxT("UNDERLINE_KEY");
static const wxString KEY_UNDO2 = wxT("KEY_UNDO2");
static const wxString VOLUME_MINUS_KEY = wxT("VOLUME_MINUS_KEY");
static const wxString VOLUME_PLUS_KEY = wxT("VOLUME_PLUS_KEY");
static const wxString WAVE_PLUS_KEY = wxT("WAVE_PLUS_KEY");
static const wxString WAVE_MINUS_KEY = wxT("WAVE_MINUS_KEY");

// Label keys (translation keys).
static const wxString BOLD_LABEL = wxT("BOLD_LABEL");
// PreferenceManager keeps labels in a map apart from the values. Save writes the values only and
// Load fills no labels, so labels have to be set again in every session.
static const wxString TOOLTIP_COPY = wxT("TOOLTIP_COPY");
static const wxString COPY_TIME_LABEL = wxT("COPY_TIME_LABEL");
static const wxString TOOLTIP_CUT = wxT("TOOLTIP_CUT");
static const wxString COMMENT_KEY_LABEL = wxT("COMMENT_KEY_LABEL");
static const wxString EDITOR = wxT("EDITOR");
static const wxString FORWARD_LABEL = wxT("FORWARD_LABEL");
// Short names like this one, EDITOR and JUMP sit in the global namespace of each file that
// includes this header, so a macro or another global of the same name there would clash.
static const wxString HELP = wxT("HELP");
static const wxString PLAY_ON_POS = wxT("PLAY_ON_POS");
static const wxString VIEWMODE_KEYLABEL = wxT("VIEWMODE_KEYLABEL");
static const wxString ITALIC_LABEL = wxT("ITALIC_LABEL");
static const wxString JUMP = wxT("JUMP");
static const wxString LOAD_LABEL = wxT("LOAD_LABEL");
static const wxString NEW_LABEL = wxT("NEW_LABEL");
static const wxString NO_BREAK_SPACE = wxT("NO_BREAK_SPACE");
static const wxString TOOLTIP_PASTE = wxT("TOOLTIP_PASTE");
static const wxString PLAY_LABEL = wxT("PLAY_LABEL");
static const wxString PLAYPAUSE_LABEL = wxT("PLAYPAUSE_LABEL");
static const wxString RATE_DECREASE = wxT("RATE_DECREASE");
static const wxString RATE_INCREASE = wxT("RATE_INCREASE");
static const wxString TOOLTIP_REDO = wxT("TOOLTIP_REDO");
static const wxString REWIND_LABEL = wxT("REWIND_LABEL");
static const wxString SAVE_LABEL = wxT("SAVE_LABEL");
static const wxString SAVEAS_LABEL = wxT("SAVEAS_LABEL");
static const wxString TOOLTIP_SEARCH = wxT("TOOLTIP_SEARCH");
static const wxString SEARCH_NEXT = wxT("SEARCH_NEXT");
static const wxString SEARCH_PREV = wxT("SEARCH_PREV");
static const wxString SEEK_PLUS = wxT("SEEK_PLUS");
static const wxString SEEK_MINUS = wxT("SEEK_MINUS");
// Same text as the main setting STATIC_PAGE_WIDTH; used only with languagePrefs.
static const wxString STATIC_PAGE_WIDTH_LABEL = wxT("STATIC_PAGE_WIDTH");
static const wxString STOP_LABEL = wxT("STOP_LABEL");
static const wxString TOOLTIP_TEXTZOOM_DEFAULT = wxT("TOOLTIP_TEXTZOOM_DEFAULT");
static const wxString TOOLTIP_TEXTZOOM_PLUS = wxT("TOOLTIP_TEXTZOOM_PLUS");
static const wxString TOOLTIP_TEXTZOOM_MINUS = wxT("TOOLTIP_TEXTZOOM_MINUS");
// PreferenceManager::findByLabel returns the first key whose label equals the text, so two actions
// whose labels read the same cannot be told apart by it.
static const wxString TIMESTAMP_INSERT_LABEL = wxT("TIMESTAMP_INSERT_LABEL");
static const wxString TIMESTAMP_AREA_KEYLABEL = wxT("TIMESTAMP_AREA_KEYLABEL");
static const wxString DURATION_LABEL = wxT("DURATION_LABEL");
static const wxString UNDERLINE_LABEL = wxT("UNDERLINE_LABEL");
static const wxString TOOLTIP_UNDO = wxT("TOOLTIP_UNDO");
static const wxString VOLUME_DECREASE = wxT("VOLUME_DECREASE");
static const wxString VOLUME_INCREASE = wxT("VOLUME_INCREASE");
// Plus comes first, as in the action group, unlike the volume labels just above.
static const wxString TOOLTIP_WAVE_PLUS = wxT("TOOLTIP_WAVE_PLUS");
static const wxString TOOLTIP_WAVE_MINUS = wxT("TOOLTIP_WAVE_MINUS");
