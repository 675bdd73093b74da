// The write-beside-and-rename that every file the program writes goes through (the
// preference files, the media associations and, through SafeFileSave in documents, the
// transcripts and autosave copies), with its housekeeping: the target of a
// symbolic link is what gets replaced, temporary files carry a recognisable hidden name,
// those that interrupted saves of earlier runs left behind are removed at the next save
// into their folder, and a file that was not read faithfully can be kept aside before it
// is overwritten. Free functions without state (apart from the process start time);
// they never change the process umask, so they are safe beside threads creating files.
#pragma once

#include <functional>
#include <string>
#include <sys/types.h>

#include <wx/string.h>

// The file a save into `path` replaces: symbolic links are followed (a dangling link names
// the file the save creates), so the link stays and its target receives the content.
std::string resolveSaveTarget(const std::string& path);

// Writes a new file beside the (resolved) target: `produce` fills the open descriptor and
// returns false (with `error` set) on failure; then the data is flushed to the device and
// the file renamed over the target, so the old content is replaced whole or not at all.
// A new target gets `newFileMode` as reduced by the umask; an existing one keeps its
// permission bits. On failure the temporary file is removed and `error` says which step
// failed. Before creating its own temporary file it removes the stale ones of the folder
// (see removeStaleSaveFiles).
bool replaceFileWith(const std::string& path, mode_t newFileMode,
                     const std::function<bool(int fd, wxString& error)>& produce,
                     wxString& error);

// The same; `systemError` also receives the errno of the step that failed (0 after a
// success, and when `produce` failed: only it knows its cause).
bool replaceFileWith(const std::string& path, mode_t newFileMode,
                     const std::function<bool(int fd, wxString& error)>& produce,
                     wxString& error, int& systemError);

// The permission bits of every file the program keeps for itself (the settings folder's
// files, autosave copies, lock files): readable and writable by the user alone. The
// settings folder is 0711, so its files are reachable by name for every local user.
constexpr mode_t kPrivateFileMode = 0600;

// replaceFileWith for such a file: the file put in place has exactly kPrivateFileMode,
// whatever the umask and also when the target had wider bits; the bits are set before
// any content is written.
bool replacePrivateFileWith(const std::string& path,
                            const std::function<bool(int fd, wxString& error)>& produce,
                            wxString& error);
bool replacePrivateFileWith(const std::string& path,
                            const std::function<bool(int fd, wxString& error)>& produce,
                            wxString& error, int& systemError);

// Writes all the bytes to the descriptor (retrying short writes); false with `error` set
// and, when given, `systemError` to the errno of the write that failed.
bool writeAllBytes(int fd, const std::string& bytes, wxString& error,
                   int* systemError = nullptr);

// The name of a temporary file for `targetName` made by process `pid`:
// ".<targetName>.zt-save.<pid>.<six letters or digits>" (the target part shortened when
// the whole would be too long for a file name).
std::string saveTemporaryName(const std::string& targetName, int pid, const std::string& tag);
// The pid in a name made by saveTemporaryName, or 0 when the name is not one.
int saveTemporaryPid(const std::string& fileName);

// Removes from the folder every temporary file of an interrupted save: a regular file of
// this user with such a name, last modified before this process started, whose process no
// longer runs (or is this one, from before a pid was reused). Returns how many went.
int removeStaleSaveFiles(const std::string& folder);

// Writes `bytes` to a new file "<target>.bak-<YYYY-MM-DD>" beside the target ("-2", "-3"
// ... appended when that name is taken), private to the user; `copyPath` receives its path.
// On failure `systemError`, when given, receives the errno of the step that failed.
bool keepCopyAside(const std::string& target, const std::string& bytes, std::string& copyPath,
                   wxString& error, int* systemError = nullptr);
