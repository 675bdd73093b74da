// Unpacks a verified update package over the installation with tar, by argument vector:
// the archive is listed first and refused when a member has an absolute name, a ".."
// component, an escaped (unusual) name or is anything but a file or a folder (links,
// devices, fifos); then it is extracted with -C into the target and tar's exit status
// decides. Targets "/" and anything under /usr (a package manager's installation) are
// refused.
#pragma once

#include <string>

class UpdateInstaller {
 public:
  // Two levels above the executable's folder (execDir ends in a separator), normalised.
  static std::string installTarget(const std::string& execDir);
  static bool isForbiddenTarget(const std::string& target);
  // The listing check over tar's output: `names` from -tP, `verbose` from -tvP, both with
  // the escape quoting style (one line per member, in the same order).
  static bool membersAreSafe(const std::string& names, const std::string& verbose);
  // Lists, checks and extracts; true only when tar extracted everything and ended with 0.
  static bool install(const std::string& package, const std::string& target);
};
