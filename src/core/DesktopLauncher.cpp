#include "core/DesktopLauncher.h"

#include <sys/wait.h>

#include <wx/filename.h>

#include "core/ChildProcess.h"
#include "core/TextConversionsUtf8.h"

namespace {

// How long xdg-open may take to fail before the hand-over counts as done: it returns at
// once when the desktop takes the link, but runs a plain browser in the foreground.
constexpr int kLauncherFailureWindowMs = 1000;

class XdgLauncher : public DesktopLauncher {
 public:
  bool openAddress(const wxString& address) override { return handOver(addressCommand(address)); }
  bool openFolder(const wxString& folder) override { return handOver(folderCommand(folder)); }
};

XdgLauncher xdgLauncher;
DesktopLauncher* installed = nullptr;

}  // namespace

bool DesktopLauncher::handOver(const std::vector<std::string>& argv, bool* started) {
  if (started) *started = false;
  if (argv.empty()) return false;
  ChildProcess child;
  if (!child.start(argv, ChildProcess::Output::None)) return false;
  if (started) *started = true;
  int status = 0;
  if (child.waitWithin(kLauncherFailureWindowMs, status))
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  child.detach();  // the handler runs on after the launcher
  return true;
}

DesktopLauncher& DesktopLauncher::get() { return installed ? *installed : xdgLauncher; }

void DesktopLauncher::install(DesktopLauncher* launcher) { installed = launcher; }

std::vector<std::string> DesktopLauncher::addressCommand(const wxString& address) {
  std::string bytes;
  if (address.empty() || !utf8_encode_strict(address, bytes)) return {};
  // xdg-open reads a leading "-" as one of its own options.
  if (bytes[0] == '-') return {};
  return {"xdg-open", bytes};
}

std::vector<std::string> DesktopLauncher::folderCommand(const wxString& folder) {
  if (folder.empty()) return {};
  wxFileName name = wxFileName::DirName(folder);
  name.MakeAbsolute();
  // The file system's own bytes for the name; an absolute path starts with "/", so it
  // is never taken for an option or for an address with a scheme.
  const wxCharBuffer path = name.GetPath(wxPATH_GET_VOLUME).fn_str();
  if (!path.data() || path.data()[0] != '/') return {};
  return {"xdg-open", std::string(path.data())};
}
