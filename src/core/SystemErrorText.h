// The system's own description of an error number (errno), as the user is shown it beside
// the program's translated text: in the encoding of the C library's locale.
#pragma once

#include <wx/string.h>

wxString systemErrorText(int error);
