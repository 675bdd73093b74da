#include "dialogs/FileCheck.h"

#include "core/SystemErrorText.h"
#include "core/UserQuestions.h"
#include "dialogs/MessageDlg.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

FileCheck::Result FileCheck::check(const wxString& path)
{
    const wxCharBuffer native = path.fn_str();
    if (path.empty() || !native.data())
        return {MISSING, 0};
    struct stat info;
    if (stat(native.data(), &info) != 0) {
        // A folder on the way that cannot be searched, or a failing disk, is no missing file.
        if (errno == ENOENT || errno == ENOTDIR)
            return {MISSING, 0};
        return {UNREADABLE, errno};
    }
    // Only a regular file is readable as a document: a folder, a FIFO (whose open would
    // block) or a device is not. Opening, not the permission bits, decides the rest, so
    // the answer also holds for the superuser.
    if (S_ISDIR(info.st_mode))
        return {FOLDER, 0};
    if (!S_ISREG(info.st_mode))
        return {NOT_REGULAR, 0};
    const int fd = open(native.data(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return {UNREADABLE, errno};
    close(fd);
    return {READABLE, 0};
}

wxString FileCheck::messageKey(Status status)
{
    switch (status) {
    case MISSING:
        return "ERROR_FILE_NOT_EXISTS";
    case FOLDER:
        // No matter of permissions: the user named the wrong kind of thing.
        return "ERROR_PATH_IS_FOLDER";
    case NOT_REGULAR:
        return "ERROR_NOT_REGULAR_FILE";
    case UNREADABLE:
        return "ERROR_FILE_OPEN_FAILED";
    case READABLE:
        break;
    }
    return wxString();
}

wxString FileCheck::notice(const Result& result, const wxString& path)
{
    if (result.status == READABLE)
        return wxString();
    const wxString key = messageKey(result.status);
    wxString text = MessageDlg::translate(key);
    if (text.empty())
        text = key;  // no texts loaded
    if (result.status == UNREADABLE)
        text.Replace("%error%", systemErrorText(result.error));
    return text + "\n" + path;
}

bool FileCheck::checkWithNotification(wxWindow* parent, const wxString& path)
{
    const Result result = check(path);
    if (result.status == READABLE)
        return true;
    UserQuestions::get().notify(parent, notice(result, path));
    return false;
}
