// The check made before a transcript or a recent file is opened: is there a file at the
// path, and can the program read it? `check` is the rule without a window and `notice`
// the text that tells the user why a file cannot be opened; the notifying form shows it
// with a message dialog.
#pragma once

#include <wx/string.h>

class wxWindow;

class FileCheck {
public:
    enum Status {
        READABLE,     // a regular file that opens for reading
        MISSING,      // nothing at the path (also a dangling link)
        FOLDER,       // a folder, not a file
        NOT_REGULAR,  // a FIFO, a device or a socket: no document, and opening may block
        UNREADABLE    // a file the system does not let the program open or look up
    };
    struct Result {
        Status status = MISSING;
        int error = 0;  // for UNREADABLE: errno of the failed look-up or open
    };

    FileCheck() = delete;

    static Result check(const wxString& path);
    static Status status(const wxString& path) { return check(path).status; }
    // The text key that tells the user why a file with this status cannot be opened; empty
    // for READABLE.
    static wxString messageKey(Status status);
    // What the user is told: the translated reason (for UNREADABLE with the system's
    // error), then the path on a line of its own. Empty for READABLE.
    static wxString notice(const Result& result, const wxString& path);

    // True for a readable file; otherwise shows one notification (UserQuestions) over `parent`
    // (notice) and returns false.
    // User-interface thread only.
    static bool checkWithNotification(wxWindow* parent, const wxString& path);
};
