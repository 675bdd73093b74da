/*
 * Gives the process one temporary home folder, kept in a global that also tells whether it was
 * made.
 */
#include "support/TempHome.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace zt::test {
namespace {
std::string g_home;

void removeHome() {
  if (g_home.empty()) return;
  std::error_code ec;
  // With an error code a failed removal is ignored; an exception leaving an exit handler would
  // terminate the program.
  std::filesystem::remove_all(g_home, ec);
}
}  // namespace

std::string installTempHome() {
  if (!g_home.empty()) return g_home;
  std::string pattern = (std::filesystem::temp_directory_path() / "zt-home-XXXXXX").string();
  // mkdtemp replaces the X's in pattern itself.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  g_home = pattern;
  setenv("HOME", g_home.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (g_home + "/.config").c_str(), 1);
  setenv("XDG_DATA_HOME", (g_home + "/.local/share").c_str(), 1);
  setenv("XDG_CACHE_HOME", (g_home + "/.cache").c_str(), 1);
  std::atexit(removeHome);
  return g_home;
}

const std::string& tempHome() { return g_home; }

}  // namespace zt::test
