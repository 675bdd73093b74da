/*
 * Runs lsb_release once and turns its output into a distribution code and two release numbers.
 * getInstance collects the text, fromLsbReleaseOutput cuts it into lines, and readLine picks out
 * the two fields it knows. Whatever is missing or unreadable leaves the defaults in place.
 */
#include "core/OsInfo.h"

#include "core/ChildProcess.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace {

// The text's leading decimal integer as strtol reads it (white space, optional sign);
// false when it has none or it does not fit 32 bits.
bool leadingInt32(const std::string& text, std::int32_t& out) {
  const char* start = text.c_str();
  char* end = nullptr;
  // strtol reports overflow through errno but never clears it, so an old ERANGE would reject a
  // good number.
  errno = 0;
  const long value = std::strtol(start, &end, 10);
  // end equals start when no digits were found. On failure out keeps its previous value, which
  // readLine relies on to preserve -1.
  if (end == start || errno == ERANGE || value < INT32_MIN || value > INT32_MAX) return false;
  out = static_cast<std::int32_t>(value);
  return true;
}

// Pieces between the separators; empty pieces count.
std::vector<std::string> splitAt(const std::string& text, const char* separators) {
  std::vector<std::string> pieces(1);
  for (char c : text) {
    if (std::char_traits<char>::find(separators, std::char_traits<char>::length(separators), c))
      pieces.emplace_back();
    else
      pieces.back() += c;
  }
  return pieces;
}

}  // namespace

OsInfo* OsInfo::getInstance() {
  static std::once_flag once;
  static OsInfo* instance = nullptr;
  std::call_once(once, [] {
    ChildProcess probe;
    // Stays empty when the program cannot be started, which yields the default record.
    std::string output;
    if (probe.start({"lsb_release", "-ir"}, ChildProcess::Output::StandardOnly)) {
      output = probe.readAll();
      probe.wait();
    }
    instance = new OsInfo(fromLsbReleaseOutput(output));
  });
  return instance;
}

wxString OsInfo::readableName(std::uint32_t code) {
  switch (code) {
    case DEBIAN: return "Debian";
    case UBUNTU: return "Ubuntu";
    case SUSE: return "Suse";
    case ARCH: return "Arch";
    case LINUX: return "Linux";
    case WINDOWS: return "Windows";
    default: return "Unknown";
  }
}

OsInfo OsInfo::fromLsbReleaseOutput(const std::string& output) {
  OsInfo info;
  std::size_t begin = 0;
  while (begin < output.size()) {
    std::size_t end = output.find('\n', begin);
    end = end == std::string::npos ? output.size() : end + 1;  // the line feed belongs to it
    info.readLine(output.substr(begin, end - begin));
    begin = end;
  }
  return info;
}

void OsInfo::readLine(const std::string& line) {
  const std::vector<std::string> fields = splitAt(line, ":");
  if (fields.size() < 2) return;
  const std::string& name = fields[0];
  const std::string& value = fields[1];  // with the tab after the colon and the line feed
  // The names are searched anywhere in the value and case counts: "openSUSE" gives SUSE, while
  // "Arch" ends up as LINUX.
  if (name.rfind("Distri", 0) == 0) {
    if (value.empty())
      distribution = LINUX;
    else if (value.find("Ubuntu") != std::string::npos)
      distribution = UBUNTU;
    else if (value.find("Debian") != std::string::npos)
      distribution = DEBIAN;
    else if (value.find("SUSE") != std::string::npos)
      distribution = SUSE;
    else
      distribution = LINUX;
  } else if (name.rfind("Release", 0) == 0) {
    // The tab before the number makes pieces[0] empty, so reading starts at pieces[1]: a tab and
    // "22.04" give "", "22" and "04", hence 22 and 4. A plain "12" leaves minorVersion at -1, and
    // "rolling" leaves both.
    const std::vector<std::string> pieces = splitAt(value, ".\t");
    if (pieces.size() < 2) return;
    leadingInt32(pieces[1], version);
    if (pieces.size() > 2) leadingInt32(pieces[2], minorVersion);
  }
}
