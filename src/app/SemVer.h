// Version numbers major.minor.patch-prerelease+build with the precedence rules of Semantic
// Versioning 2.0.0. Two revisions stand side by side: semver::v2 (the one the program
// uses: the build text plays no part in equality or order) and semver::v1 (the build
// text is compared last). Plain copyable values; parsing never fails and never checks
// well-formedness, which IsWellFormed tells on request.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

namespace semver {

namespace v2 {

class Version {
 public:
  // Reads what it can: "1.2" gives 1.2.1 (the patch starts at 1), "" gives 0.0.1; each
  // number is read as strtoul with base 0 reads it (0x.. hexadecimal, 0.. octal).
  explicit Version(const std::string& text);
  Version(std::uint32_t major, std::uint32_t minor, std::uint32_t patch,
          std::string prerelease = std::string(), std::string build = std::string());

  Version NextMajorVersion() const;
  Version NextMinorVersion() const;
  Version NextPatchVersion() const;
  // This version's major.minor.patch is not below the other's.
  bool Satisfies(const Version& other) const;
  // Equal including the build text.
  bool Equals(const Version& other) const;
  // Pre-release and build are dot-separated lists of non-empty identifiers of ASCII
  // letters, digits and "-", numeric ones without a leading zero.
  bool IsWellFormed() const;

  std::uint32_t major = 0;
  std::uint32_t minor = 0;
  std::uint32_t patch = 1;
  std::string prerelease;
  std::string build;
};

// Build ignored.
bool operator==(const Version& a, const Version& b);
bool operator<(const Version& a, const Version& b);
std::ostream& operator<<(std::ostream& stream, const Version& version);

}  // namespace v2

namespace v1 {

class Version {
 public:
  explicit Version(const std::string& text);
  Version(std::uint32_t major, std::uint32_t minor, std::uint32_t patch,
          std::string prerelease = std::string(), std::string build = std::string());

  Version NextMajorVersion() const;
  Version NextMinorVersion() const;
  Version NextPatchVersion() const;
  bool Satisfies(const Version& other) const;
  bool IsWellFormed() const;

  std::uint32_t major = 0;
  std::uint32_t minor = 0;
  std::uint32_t patch = 1;
  std::string prerelease;
  std::string build;
};

// All five fields, build included.
bool operator==(const Version& a, const Version& b);
// As v2; on equal pre-releases a version without build comes first, two builds are
// ordered like pre-releases.
bool operator<(const Version& a, const Version& b);
std::ostream& operator<<(std::ostream& stream, const Version& version);

}  // namespace v1

}  // namespace semver
