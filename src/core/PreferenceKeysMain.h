// The keys of the main preference store (mainPrefs), as written into "prefs.pref".
// Part of the shared constants (PreferenceKeys.h); may be included on its own. Each file
// that includes it gets its own copies, built before its other static objects, so static
// objects anywhere may use them. Keys ending in "_" (and "FS_FUNCTION0") are bases of
// numbered keys: build those with PreferenceManager::createKey(base, n).
#pragma once

#include <wx/string.h>

static const wxString APPLY_FONT_TO_PARA = wxT("APPLY_FONT_TO_PARA");
static const wxString AUTOSAVE = wxT("AUTOSAVE");
static const wxString AUTOSAVE_DIR = wxT("AUTOSAVE_DIR");
static const wxString AUTOSAVE_TIME = wxT("AUTOSAVE_TIME");
static const wxString AUTOTEXT_ = wxT("AUTOTEXT_");
static const wxString AUTOTEXT_MNEMONIC_ = wxT("AUTOTEXT_MNEMONIC_");
static const wxString FS_FUNCTION0 = wxT("FS_FUNCTION0");
static const wxString FS_FUNCTION01 = wxT("FS_FUNCTION01");
static const wxString FS_FUNCTION02 = wxT("FS_FUNCTION02");
static const wxString FS_FUNCTION03 = wxT("FS_FUNCTION03");
static const wxString FS_FUNCTION04 = wxT("FS_FUNCTION04");
static const wxString LANGUAGE = wxT("LANGUAGE");
static const wxString LAST_AUTOTEXT_ = wxT("LAST_AUTOTEXT_");
static const wxString LAST_PATH = wxT("LAST_PATH");
static const wxString LAST_PATH_AUTOTEXT = wxT("LAST_PATH_AUTOTEXT");
static const wxString LAST_MEDIA_ = wxT("LAST_MEDIA_");
static const wxString LAST_TRANSCRIPT_ = wxT("LAST_TRANSCRIPT_");
static const wxString LAST_VERSION = wxT("LAST_VERSION");
static const wxString NEWLINE_ON_PARAEND = wxT("NEWLINE_ON_PARAEND");
static const wxString NEWS_HINT_VERSION = wxT("NEWS_HINT_VERSION");
static const wxString OFFSET = wxT("OFFSET");
static const wxString OFFSET_NEG = wxT("OFFSET_NEG");
static const wxString OFFSET_TIME = wxT("OFFSET_TIME");
static const wxString PLAYER_RATE = wxT("PLAYER_RATE");
static const wxString PLAYER_SEEK = wxT("PLAYER_SEEK");
static const wxString PLAYER_VOL = wxT("PLAYER_VOL");
static const wxString PROXY = wxT("PROXY");
static const wxString SPEAKERMARK = wxT("SPEAKERMARK");
static const wxString PRESETS_COPIED = wxT("PRESETS_COPIED");
static const wxString USE_WMP = wxT("USE_WMP");
static const wxString TEXTZOOMLEVEL = wxT("TEXTZOOMLEVEL");
static const wxString TIMESTAMP_COLOUR = wxT("TIMESTAMP_COLOUR");
static const wxString TIMESTAMP_FONT = wxT("TIMESTAMP_FONT");
static const wxString SAVE_WITH_TIMESTAMPS = wxT("SAVE_WITH_TIMESTAMPS");
static const wxString SAVE_WITH_PARAGRAPH_NUMBERING = wxT("SAVE_WITH_PARAGRAPH_NUMBERING");
static const wxString SHOW_BAR_LEFT = wxT("SHOW_BAR_LEFT");
static const wxString SPEAKERCHANGE = wxT("SPEAKERCHANGE");
static const wxString STATIC_PAGE_WIDTH = wxT("STATIC_PAGE_WIDTH");
static const wxString PAGE_FORMAT = wxT("PAGE_FORMAT");
static const wxString TEXTPANEL_BASIC_FONT = wxT("TEXTPANEL_BASIC_FONT");
static const wxString TEXTPANEL_BASIC_COLOUR = wxT("TEXTPANEL_BASIC_COLOUR");
static const wxString TIMESTAMP_FORMAT = wxT("TIMESTAMP_FORMAT");
static const wxString TIMESTAMP_ON_PARAEND = wxT("TIMESTAMP_ON_PARAEND");
static const wxString TIMESTAMP_ON_PARASTART = wxT("TIMESTAMP_ON_PARASTART");
static const wxString VIDEO_ON_TOP = wxT("VIDEO_ON_TOP");
// The media window's place and size as the user left it ("x,y,width,height"); empty: none.
static const wxString VIDEO_WINDOW = wxT("VIDEO_WINDOW");
static const wxString WINDOW_MAXIMIZED = wxT("WINDOW_MAXIMIZED");
static const wxString WINDOW_HEIGHT = wxT("WINDOW_HEIGHT");
static const wxString WINDOW_WIDTH = wxT("WINDOW_WIDTH");
