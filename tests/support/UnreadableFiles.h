// Files that are there but whose reading fails, for tests of callers that must leave such
// a file alone: each kind is made at a path and gives its own error. Removing the path
// (std::filesystem::remove) makes room for a readable file again, as a disk that failed
// one read would read the next time.
#pragma once

#include <cerrno>
#include <filesystem>
#include <vector>

namespace zt::test {

struct UnreadableFile {
  const char* name;
  void (*make)(const std::filesystem::path&);
  int error;  // errno of the failed read
};

inline const std::vector<UnreadableFile>& unreadableFiles() {
  namespace fs = std::filesystem;
  static const std::vector<UnreadableFile> kinds = {
      // Reading this process's memory from address 0 fails with EIO, as a failing disk does.
      {"read error", [](const fs::path& p) { fs::create_symlink("/proc/self/mem", p); }, EIO},
      {"folder", [](const fs::path& p) { fs::create_directory(p); }, EISDIR},
  };
  return kinds;
}

}  // namespace zt::test
