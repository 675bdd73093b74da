// The built-in languages: their codes (the values of the setting "LANGUAGE") and their native
// names, as two parallel lists. Part of the shared constants (PreferenceKeys.h).
#pragma once

#include <wx/string.h>

static const int LANGUAGE_COUNT = 11;

static const wxString LANGUAGE_CODES[LANGUAGE_COUNT] = {
    wxT("de"), wxT("en"), wxT("es"), wxT("pt"), wxT("fa"), wxT("fr"),
    wxT("pl"), wxT("ru"), wxT("bo"), wxT("nl"), wxT("it"),
};

static const wxString LANGUAGE_NAMES[LANGUAGE_COUNT] = {
    L"Deutsch", L"English",  L"Español",   L"Português", L"فارسی",    L"Français",
    L"Polski",  L"Русский",  L"བོད་སྐད",  L"Nederlands", L"Italiano",
};
