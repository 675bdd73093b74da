// What the user is told when a transcript, an export or an autosave copy could not be
// written: the reason in the program's language with the system's error, and the file.
#pragma once

#include <wx/string.h>

namespace SafeFileSave {
class FailureWatch;
}

// The text of `key` with "%error%" filled in by the system's error, or by the text of
// "ERROR_SAVE_CONTENT" when there is none (the content could not be produced in the
// file's format), then the path on a line of its own.
wxString saveFailureNotice(const wxString& key, const wxString& path, int systemError);

// The same for a write watched by `failure`: when a file handler refused the content, its
// reason (what the format cannot carry, with the character) stands for "%error%".
wxString saveFailureNotice(const wxString& key, const wxString& path,
                           const SafeFileSave::FailureWatch& failure);
