// Starts the real program as a child process on the current X display and drives it from
// outside: waits for its windows, closes them with the window manager's close request
// (WM_DELETE_WINDOW) and collects the exit status and the standard error output.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <sys/types.h>
#include <vector>

namespace zt::test {

struct WindowInfo {
  unsigned long id = 0;
  std::string title;
  int width = 0, height = 0;
  // The client area's top-left corner on the screen, and the window manager's frame
  // around it (_NET_FRAME_EXTENTS; zero without one).
  int x = 0, y = 0;
  int frameLeft = 0, frameRight = 0, frameTop = 0, frameBottom = 0;
  bool maximized = false;
  bool transient = false;  // a dialog over another window
};

// Whether the window's title holds the name (the main window's title also shows the
// media times and the version).
bool isTitled(const WindowInfo& window, const std::string& name);

class ProgramRun {
 public:
  // Starts the program with the arguments; extra environment entries override the
  // inherited ones (HOME, ...). stdin is /dev/null, stderr goes to a file.
  ProgramRun(const std::vector<std::string>& args,
             const std::map<std::string, std::string>& env = {});
  ~ProgramRun();

  // The mapped top-level windows of the program, waiting until a window that is no
  // dialog and whose title holds `title` appears (empty title: any window at all) and, if
  // given, `settled` accepts it (a window manager may pass through other sizes while it
  // maps a window); empty when none appears in time or the program ended.
  std::vector<WindowInfo> waitForWindow(
      const std::string& title, int timeoutMs = 20000,
      const std::function<bool(const WindowInfo&)>& settled = {});
  // Sends the close request to the window, after closing the program's dialogs (a first
  // start shows the what's-new notice modally over the main window).
  void requestClose(unsigned long window);
  // Sends the close request to the window alone.
  void sendClose(unsigned long window);

  // Waits for the program to end; returns its exit status, or -1 after the timeout
  // (the program is then killed).
  int wait(int timeoutMs = 20000);
  bool running();

  std::string standardError() const;

 private:
  pid_t pid = 0;
  int status = -1;
  std::string errorFile;
  void* display = nullptr;
};

// Runs the program to its end without touching it (for runs that never open a window).
int runToEnd(const std::vector<std::string>& args, std::string* standardError,
             int timeoutMs = 20000);

}  // namespace zt::test
