// The check made before a transcript or a recent file is opened: is there a file at the
// path, and can the program read it? `status` is the rule without a window; the
// notifying form tells the user why a file cannot be opened, with a message dialog.
#pragma once

#include <wx/string.h>

class wxWindow;

class FileCheck {
public:
    enum Status {
        READABLE,    // a regular file that opens for reading
        MISSING,     // nothing at the path (also a dangling link)
        FOLDER,      // a folder, not a file
        UNREADABLE   // something else is there, but not a file that can be read
    };

    FileCheck() = delete;

    static Status status(const wxString& path);
    // The text key that tells the user why a file with this status cannot be opened; empty
    // for READABLE.
    static wxString messageKey(Status status);

    // True for a readable file; otherwise shows one notification (UserQuestions) over `parent`
    // (messageKey) and returns false.
    // User-interface thread only.
    static bool checkWithNotification(wxWindow* parent, const wxString& path);
};
