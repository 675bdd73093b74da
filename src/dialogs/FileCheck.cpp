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
    if (!S_ISREG(info.st_mode))
        return UNREADABLE;
    const int fd = open(native.data(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return UNREADABLE;
    close(fd);
    return READABLE;
}

bool FileCheck::checkWithNotification(wxWindow* parent, const wxString& path)
{
    const Status result = status(path);
    if (result == READABLE)
        return true;
    const wxString key =
        result == MISSING ? wxString("ERROR_FILE_NOT_EXISTS") : wxString("ERROR_FILE_NOT_READABLE");
    UserQuestions::get().notify(parent, MessageDlg::translate(key));
    return false;
}
