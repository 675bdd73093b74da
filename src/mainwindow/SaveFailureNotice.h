// What the user is told when a transcript, an export or an autosave copy could not be
// written: the reason in the program's language with the system's error, and the file.
#pragma once

#include <wx/string.h>

// The text of `key` with "%error%" filled in by the system's error, or by the text of
// "ERROR_SAVE_CONTENT" when there is none (the content could not be produced in the
// file's format), then the path on a line of its own.
wxString saveFailureNotice(const wxString& key, const wxString& path, int systemError);
