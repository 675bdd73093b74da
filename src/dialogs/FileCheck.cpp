#include "dialogs/FileCheck.h"

#include "core/UserQuestions.h"
#include "dialogs/MessageDlg.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

FileCheck::Status FileCheck::status(const wxString& path)
{
    const wxCharBuffer native = path.fn_str();
    if (path.empty() || !native.data())
        return MISSING;
    struct stat info;
    if (stat(native.data(), &info) != 0)
        return MISSING;
    // Only a regular file is readable as a document: a folder, a FIFO (whose open would
    // block) or a device is not. Opening, not the permission bits, decides the rest, so
    // the answer also holds for the superuser.
    if (S_ISDIR(info.st_mode))
        return FOLDER;
    if (!S_ISREG(info.st_mode))
        return UNREADABLE;
    const int fd = open(native.data(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return UNREADABLE;
    close(fd);
    return READABLE;
}

wxString FileCheck::messageKey(Status status)
{
    switch (status) {
    case MISSING:
        return "ERROR_FILE_NOT_EXISTS";
    case FOLDER:
        // No matter of permissions: the user named the wrong kind of thing.
        return "ERROR_PATH_IS_FOLDER";
    case UNREADABLE:
        return "ERROR_FILE_NOT_READABLE";
    case READABLE:
        break;
    }
    return wxString();
}

bool FileCheck::checkWithNotification(wxWindow* parent, const wxString& path)
{
    const Status result = status(path);
    if (result == READABLE)
        return true;
    UserQuestions::get().notify(parent, MessageDlg::translate(messageKey(result)));
    return false;
}
