// The system's own description of an error number (errno), as the user is shown it beside
// the program's translated text: in the interface's language where the C library has a
// locale for it (setSystemErrorLanguage), otherwise in that of the process's locale.
#pragma once

#include <string>
#include <wx/string.h>

wxString systemErrorText(int error);

// The interface's language, a code such as "de" (empty or unknown: the process's own
// locale). Called on the user-interface thread once the language is known, before
// anything is shown; the descriptions come from an installed locale of that language.
void setSystemErrorLanguage(const std::string& code);
