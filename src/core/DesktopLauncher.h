// The seam to the desktop's own handlers: web addresses go to the default browser, folders
// to the file browser. The program's launcher runs xdg-open with the address or the
// folder's path as its one argument (an argument vector, never a shell; stdin from
// /dev/null). Tests install a launcher that records what it was given. User-interface
// thread only.
#pragma once

#include <string>
#include <vector>

#include <wx/string.h>

class DesktopLauncher {
 public:
  virtual ~DesktopLauncher() = default;

  // Hands a web address (or any link) to the desktop's default handler, unchanged.
  // False when the address is empty or the launcher could not start or refused it.
  virtual bool openAddress(const wxString& address) = 0;
  // Shows a folder in the desktop's file browser. The path itself is handed over (made
  // absolute), so characters such as "%", "#" or "?" in a name mean nothing but
  // themselves. False for an empty path or when the launcher failed.
  virtual bool openFolder(const wxString& folder) = 0;

  // The launcher in use.
  static DesktopLauncher& get();
  // Installs a launcher (not owned; it must outlive its use); null restores xdg-open.
  static void install(DesktopLauncher* launcher);

  // Runs a desktop launcher (argument vector, stdin from /dev/null) and waits a moment for
  // it to fail: true when it took the link, or is still running after that moment (a
  // plain browser in the foreground). `started` tells whether the program could start.
  static bool handOver(const std::vector<std::string>& argv, bool* started = nullptr);

  // The argument vector the program's launcher runs for an address or a folder; empty
  // when there is nothing to open. Exposed so the rules can be checked without a desktop.
  static std::vector<std::string> addressCommand(const wxString& address);
  static std::vector<std::string> folderCommand(const wxString& folder);
};
