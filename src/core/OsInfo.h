// The Linux distribution and its release number, read once per process from
// `lsb_release -ir` (started by argument vector, its error output dropped). The support
// mail names them, and the media window may read the distribution code. The instance is
// created on first use and lives until the process ends; the values never change.
#pragma once

#include <cstdint>
#include <string>
#include <wx/string.h>

class OsInfo {
 public:
  // Distribution codes; only 0, 1, 2 and 4 are ever detected here.
  static constexpr std::uint32_t DEBIAN = 0;
  static constexpr std::uint32_t UBUNTU = 1;
  static constexpr std::uint32_t SUSE = 2;
  static constexpr std::uint32_t ARCH = 3;
  static constexpr std::uint32_t LINUX = 4;
  static constexpr std::uint32_t WINDOWS = 5;

  // The process-wide record; the first call runs lsb_release and waits for it (guarded,
  // so concurrent first calls create one instance).
  static OsInfo* getInstance();

  std::uint32_t getDistribution() const { return distribution; }
  wxString getDistributionReadable() const { return readableName(distribution); }
  std::int32_t getVersion() const { return version; }
  std::int32_t getMinorVersion() const { return minorVersion; }

  // "Debian", "Ubuntu", "Suse", "Arch", "Linux", "Windows"; "Unknown" for other codes.
  static wxString readableName(std::uint32_t code);
  // The record that the given output of `lsb_release -ir` describes (no output: Linux,
  // -1, -1). Any text is accepted.
  static OsInfo fromLsbReleaseOutput(const std::string& output);

 private:
  OsInfo() = default;
  void readLine(const std::string& line);

  std::uint32_t distribution = LINUX;
  std::int32_t version = -1;
  std::int32_t minorVersion = -1;
};
