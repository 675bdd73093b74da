/*
 * Lists the archive with tar twice, as bare names and in verbose form, checks the two listings
 * member by member, and only then extracts. The target is checked before tar runs at all, and a
 * failed step ends the install with false.
 */
#include "app/UpdateInstaller.h"

#include "core/ChildProcess.h"

#include <filesystem>
#include <sys/wait.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> result;
  std::size_t begin = 0;
  // A final newline adds no empty line: "a\nb\n" gives two entries, so the line counts of both
  // listings can be compared.
  while (begin < text.size()) {
    std::size_t end = text.find('\n', begin);
    if (end == std::string::npos) end = text.size();
    result.push_back(text.substr(begin, end - begin));
    begin = end + 1;
  }
  return result;
}

bool safeName(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos) return false;
  std::size_t begin = 0;
  // Whole components are compared: "a/../b" is refused, "a..b/c" passes. A trailing slash, as in
  // "dir/", leaves an empty last component, which is accepted.
  while (begin <= name.size()) {
    std::size_t end = name.find('/', begin);
    if (end == std::string::npos) end = name.size();
    if (name.compare(begin, end - begin, "..") == 0 && end - begin == 2) return false;
    begin = end + 1;
  }
  return true;
}

// Runs tar; its standard output when it ended with status 0.
bool runTar(const std::vector<std::string>& arguments, std::string* output) {
  ChildProcess tar;
  std::vector<std::string> argv = {"tar"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  if (!tar.start(argv, ChildProcess::Output::StandardOnly)) return false;
  // Read to the end before waiting: a tar blocked on a full pipe would never exit.
  std::string text = tar.readAll();
  const int status = tar.wait();
  if (!(WIFEXITED(status) && WEXITSTATUS(status) == 0)) return false;
  if (output) *output = std::move(text);
  return true;
}

}  // namespace

std::string UpdateInstaller::installTarget(const std::string& execDir) {
  fs::path target = fs::path(execDir) / ".." / "..";
  std::error_code error;
  const fs::path canonical = fs::weakly_canonical(target, error);
  // The fallback works on the text alone, without following links, and can leave a trailing slash:
  // "/opt/zt/bin/" gives "/opt/", which the loop below trims.
  target = error ? target.lexically_normal() : canonical;
  std::string text = target.string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

bool UpdateInstaller::isForbiddenTarget(const std::string& target) {
  if (target.empty() || target.front() != '/') return true;
  // Normalised first, so "/opt/../usr" counts as "/usr"; the slash in the prefix test keeps
  // "/usrlocal" allowed.
  const std::string normal = fs::path(target).lexically_normal().string();
  if (normal == "/" || normal.find_first_not_of('/') == std::string::npos) return true;
  return normal == "/usr" || normal == "/usr/" || normal.rfind("/usr/", 0) == 0;
}

bool UpdateInstaller::membersAreSafe(const std::string& names, const std::string& verbose) {
  const std::vector<std::string> nameLines = lines(names), verboseLines = lines(verbose);
  if (nameLines.empty() || nameLines.size() != verboseLines.size()) return false;
  for (std::size_t i = 0; i < nameLines.size(); ++i) {
    if (!safeName(nameLines[i])) return false;
    const std::string& entry = verboseLines[i];
    // The first character of a verbose line is the member's type: "-" a file, "d" a folder; a
    // symbolic link's "l" is refused.
    if (entry.empty() || (entry[0] != '-' && entry[0] != 'd')) return false;
  }
  return true;
}

bool UpdateInstaller::install(const std::string& package, const std::string& target) {
  if (isForbiddenTarget(target)) return false;
  std::string names, verbose;
  if (!runTar({"--quoting-style=escape", "-P", "-tzf", package}, &names) ||
      !runTar({"--quoting-style=escape", "-P", "-tvzf", package}, &verbose) ||
      !membersAreSafe(names, verbose))
    return false;
  return runTar({"--no-same-owner", "-C", target, "-xzf", package}, nullptr);
}
