/*
 * Helpers for file names, folder copies and whole-file writes. The copy functions print their
 * problems to std::cerr and return false, while the replace functions hand the reason back through
 * their error arguments. copyDir builds a new tree through the recursive copyTree, whereas
 * copyFiles adds missing files to a folder that is already there. The replace functions only
 * supply the bytes, through a callback that writes to a descriptor; the replacing itself is left
 * to SafeFileReplace.
 */
#include "core/FileUtils.h"

#include "core/SafeFileReplace.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include <wx/filename.h>
#include <wx/richtext/richtextbuffer.h>

namespace fs = std::filesystem;

// The file is not opened: the toolkit looks for a registered handler by the name's extension, so
// the answer depends on which handlers were added before the call.
bool isSupportedTextFile(const wxString& fileName) {
  if (fileName.empty()) return false;
  return wxRichTextBuffer::FindHandlerFilenameOrType(fileName, wxRICHTEXT_TYPE_ANY) != nullptr;
}

wxString getDirectory(const wxString& path) {
  if (path.empty()) return wxString();
  wxFileName name(path, wxPATH_NATIVE);
  // A relative name is resolved against the current working directory, so the result depends on it
  // at the time of the call.
  if (name.IsRelative()) name.MakeAbsolute();
  wxString folder = name.GetPath(wxPATH_GET_VOLUME, wxPATH_NATIVE);
  // A file directly in the root still gets a folder, so empty text is not returned for it.
  if (folder.empty() && name.IsAbsolute()) folder = wxFileName::GetPathSeparator();
  return folder;
}

wxString getShortenPath(const wxString& path) {
  const size_t kMaxLength = 60;
  const size_t kFolderKept = 40;
  const size_t kNameKept = 20;
  const wxString ellipsis = wxString::FromUTF8("\xE2\x80\xA6");

  if (path.length() <= kMaxLength) return path;

  const wxFileName name(path, wxPATH_NATIVE);
  const wxString namePart = wxString(wxFileName::GetPathSeparator()) + name.GetFullName();
  wxString folderPart = name.GetPath(wxPATH_GET_VOLUME, wxPATH_NATIVE);
  // namePart already starts with a separator, so keeping the root as folder text would double it.
  if (folderPart == wxString(wxFileName::GetPathSeparator())) folderPart.clear();

  const size_t folderLength = folderPart.length();
  const size_t nameLength = namePart.length();
  // The limit of 60 counts kept characters, with each ellipsis on top. Folder 50 and name 30 keep
  // 40 and 20; folder 30 and name 50 keep 30 and 30. The subtraction cannot go below zero, as the
  // folder is shorter than 40 here.
  if (nameLength >= kNameKept) {
    if (folderLength >= kFolderKept)
      return folderPart.Left(kFolderKept) + ellipsis + namePart.Left(kNameKept) + ellipsis;
    return folderPart + namePart.Left(kMaxLength - folderLength) + ellipsis;
  }
  // A name part under 20 characters stays whole and the folder gives way: folder 70 and name 10
  // keep 50 and 10.
  return folderPart.Left(kMaxLength - nameLength) + ellipsis + namePart;
}

namespace {

// Returns false when a folder cannot be created or listed, at whatever depth, and leaves what was
// copied so far in place. A failure on a single file or link is only printed and the loop goes on,
// so true does not promise that every entry arrived.
bool copyTree(const fs::path& source, const fs::path& destination, const fs::path& topDestination) {
  try {
    if (!fs::exists(source) || !fs::is_directory(source)) {
      std::cerr << "Source directory " << source.string()
                << " does not exist or is not a directory." << std::endl;
      return false;
    }
    if (fs::exists(destination)) {
      std::cerr << "Destination directory " << destination.string() << " already exists."
                << std::endl;
      return false;
    }
    // Creates one level only, so the parent of the destination must exist.
    if (!fs::create_directory(destination)) {
      std::cerr << "Unable to create destination directory" << destination.string() << std::endl;
      return false;
    }
  } catch (const fs::filesystem_error& e) {
    std::cerr << e.what() << std::endl;
    return false;
  }

  std::error_code listError;
  // The error_code forms do not throw; a listing that breaks off ends the loop and is reported
  // after it.
  fs::directory_iterator entries(source, listError);
  for (; !listError && entries != fs::directory_iterator(); entries.increment(listError)) {
    const fs::directory_entry& entry = *entries;
    try {
      const fs::path target = destination / entry.path().filename();
      // Links are tested first because is_directory follows them. A link to a file falls through
      // to copy_file, which copies the content it points to.
      if (entry.is_symlink()) {
        // A link to a folder could lead back into the tree being copied.
        if (fs::is_directory(entry.status())) {
          fs::copy_symlink(entry.path(), target);
          continue;
        }
      } else if (entry.is_directory()) {
        // The destination may lie inside the source; never copy the copy into itself.
        if (fs::equivalent(entry.path(), topDestination)) continue;
        if (!copyTree(entry.path(), target, topDestination)) return false;
        continue;
      }
      fs::copy_file(entry.path(), target, fs::copy_options::none);
    } catch (const fs::filesystem_error& e) {
      std::cerr << e.what() << std::endl;
    }
  }
  if (listError) {
    std::cerr << "Cannot list " << source.string() << ": " << listError.message() << std::endl;
    return false;
  }
  return true;
}

}  // namespace

bool copyDir(const fs::path& source, const fs::path& destination) {
  // The top destination is passed down unchanged, so copying "/a" to "/a/b/copy" still recognises
  // that folder when the recursion lists "/a/b".
  return copyTree(source, destination, fs::absolute(destination));
}

bool copyDir(std::string source, std::string destination) {
  return copyDir(fs::path(source), fs::path(destination));
}

// Not recursive, and the first failure ends the run with false: a subfolder in the source makes
// copy_file throw. Files copied before that stay.
bool copyFiles(const fs::path& source, const fs::path& destination) {
  try {
    const char* problem = nullptr;
    const fs::path* subject = &source;
    if (!fs::exists(source)) {
      problem = "Source doesn't exist: ";
    } else if (!fs::is_directory(source)) {
      problem = "Source is no directory: ";
    } else if (!fs::exists(destination)) {
      problem = "Destination doesn't exist: ", subject = &destination;
    } else if (!fs::is_directory(destination)) {
      problem = "Destination is no directory: ", subject = &destination;
    }
    if (problem) {
      std::cerr << problem << subject->string() << std::endl;
      return false;
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(source)) {
      const fs::path target = destination / entry.path().filename();
      // Existing files are kept, so a repeated run adds only what is missing. symlink_status does
      // not follow links, so a dangling link also counts as a taken name.
      if (fs::exists(fs::symlink_status(target))) continue;
      fs::copy_file(entry.path(), target, fs::copy_options::none);
      // copy_file takes over the source's bits; the installed files are readable by all.
      fs::permissions(target, static_cast<fs::perms>(kPrivateFileMode));
    }
  } catch (const fs::filesystem_error& e) {
    std::cerr << e.what() << std::endl;
    return false;
  }
  return true;
}

bool copyFiles(std::string source, std::string destination) {
  return copyFiles(fs::path(source), fs::path(destination));
}

bool replaceFileSafely(const std::string& target, const std::string& bytes, wxString& error) {
  return replaceFileWith(
      target, 0600, [&](int fd, wxString& writeError) { return writeAllBytes(fd, bytes, writeError); },
      error);
}

bool replacePrivateFile(const std::string& target, const std::string& bytes, wxString& error) {
  int systemError = 0;
  return replacePrivateFile(target, bytes, error, systemError);
}

bool replacePrivateFile(const std::string& target, const std::string& bytes, wxString& error,
                        int& systemError) {
  int writeError = 0;
  const bool ok = replacePrivateFileWith(
      target,
      [&](int fd, wxString& failure) { return writeAllBytes(fd, bytes, failure, &writeError); },
      error, systemError);
  // The error number can come from two places: the replacing step sets systemError, the byte
  // writer sets writeError. The writer's number is used only when the replacing step reported
  // none.
  if (!ok && systemError == 0) systemError = writeError;
  return ok;
}
