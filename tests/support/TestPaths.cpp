/*
 * File helpers for tests: they locate fixtures, make scratch folders and read or write whole
 * files, throwing when a file cannot be opened, written or re-dated.
 */
#include "support/TestPaths.h"

#include "support/TempHome.h"

#include <atomic>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utime.h>

namespace zt::test {

std::filesystem::path dataDir() { return ZT_TEST_DATA_DIR; }

std::filesystem::path scratchDir(const std::string& name) {
  static std::atomic<int> counter{0};
  // Without a temporary HOME the folder lands in the system's temporary directory, where
  // removeHome does not reach it.
  std::filesystem::path base = tempHome().empty() ? std::filesystem::temp_directory_path()
                                                  : std::filesystem::path(tempHome());
  // The counter keeps equal names apart: two calls with "a" give scratch-0-a and scratch-1-a.
  auto dir = base / ("scratch-" + std::to_string(counter++) + "-" + name);
  std::filesystem::create_directories(dir);
  return dir;
}

std::string readFileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  std::ostringstream out;
  // An empty file sets only the stream's fail bit here, and str() still returns an empty string.
  out << in.rdbuf();
  return out.str();
}

void writeFileBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

void setModifiedTime(const std::filesystem::path& file, std::time_t when) {
  struct utimbuf times {when, when};
  if (::utime(file.c_str(), &times) != 0)
    throw std::runtime_error("cannot set the time of " + file.string());
}

}  // namespace zt::test
