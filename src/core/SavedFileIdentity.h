// Size and modification time of a saved file, kept in the crash record so that a later
// recovery can tell whether the file was written again after the record: a save whose
// record update failed leaves a record that knows an older state of the transcript.
#pragma once
#include <filesystem>
#include <map>
#include <string>

struct SavedFileIdentity {
  long long size = -1;     // bytes; -1: unknown
  long long mtimeNs = -1;  // modification time in nanoseconds since the epoch; -1: unknown

  bool known() const { return size >= 0 && mtimeNs >= 0; }
  bool operator==(const SavedFileIdentity& other) const {
    return size == other.size && mtimeNs == other.mtimeNs;
  }
  bool operator!=(const SavedFileIdentity& other) const { return !(*this == other); }

  // The identity of the regular file now (links followed); unknown when there is none.
  // When the file may be there but could not be asked about (a failing disk, no
  // permission), error receives the system's error number; otherwise 0.
  static SavedFileIdentity of(const std::filesystem::path& file, int* error = nullptr);
  // The same for a UTF-8 path as the lock file holds it.
  static SavedFileIdentity ofUtf8(const std::string& path, int* error = nullptr);

  // Lock-file keys and their values: decimal numbers, empty when unknown.
  static constexpr const char* SIZE_KEY = "PROJECT_SIZE";
  static constexpr const char* MTIME_KEY = "PROJECT_MTIME";
  std::map<std::string, std::string> entries() const;
  static SavedFileIdentity fromEntries(const std::map<std::string, std::string>& entries);
};
