// Path and file helpers shared by the program: whether a file opens as a transcript, the
// folder of a path, a shortened path for menu labels, two directory-copy helpers and the
// safe replacement of a small file's content. Free functions without state. The copy and
// replace helpers report through their result (and the copy helpers the standard error
// stream) only; they never ask or tell the user anything.
#pragma once

#include <filesystem>
#include <string>

#include <wx/string.h>

// True when a rich-text file handler is registered for the name's extension (any letter
// case): the transcript formats register theirs before the first file is opened.
bool isSupportedTextFile(const wxString& fileName);

// The folder part of a path: "/home/u" for "/home/u/a.txt", "/" for "/a.txt", the folder
// itself for a path ending in a separator, "" for "". Relative paths are made absolute
// against the working directory (with "~" expanded and dot components resolved).
wxString getDirectory(const wxString& path);

// The path unchanged when it has at most 60 characters; otherwise cut down to about 60
// characters with "…" where text was left out, keeping the start of the folder and of the
// file name.
wxString getShortenPath(const wxString& path);

// Copies the directory tree `source` into the new directory `destination` (which must not
// exist; its parent must). Symbolic links are copied as links, never followed into another
// tree. A failing sub-directory ends the copy with false; a failing file is reported and
// skipped.
bool copyDir(const std::filesystem::path& source, const std::filesystem::path& destination);
bool copyDir(std::string source, std::string destination);

// Copies the entries directly inside `source` into the existing directory `destination`,
// leaving entries that already exist there untouched. The copies are private to the user
// (0600), as they go into the settings folder. The first error ends the copy with false;
// what was copied before it stays.
bool copyFiles(const std::filesystem::path& source, const std::filesystem::path& destination);
bool copyFiles(std::string source, std::string destination);

// Writes the bytes to a new file beside the target, flushes it to disk and renames it over
// the target, so the old content is replaced whole or not at all; on failure the temporary
// file is removed and `error` says which step failed. An existing target keeps its
// permission bits; a new one is private to the user. A symbolic link stays and its target
// receives the content (replaceFileWith in SafeFileReplace.h).
bool replaceFileSafely(const std::string& target, const std::string& bytes, wxString& error);

// replaceFileSafely for a file the program keeps for itself (the preference files, the
// media associations): the file is 0600 afterwards, also when it was wider before.
bool replacePrivateFile(const std::string& target, const std::string& bytes, wxString& error);
// The same; `systemError` receives the errno of the step that failed (0 after a success).
bool replacePrivateFile(const std::string& target, const std::string& bytes, wxString& error,
                        int& systemError);
