// A private Xvfb server per test process, so GUI test programs can run in parallel
// without sharing focus, pointer or window-manager state.
#pragma once
#include <string>
#include <sys/types.h>

namespace zt::test {

// Starts Xvfb (1280x1024, 24 bit) on a free display and sets DISPLAY; returns false
// (leaving DISPLAY alone) after printing the reason to stderr when it cannot. The server
// ends with the process.
bool startPrivateDisplay();

// Starts a window manager on the current display, once per process: the one that
// ZT_TEST_WINDOW_MANAGER names ("openbox", "metacity" or "xfwm4"; openbox when unset), so
// that ctest can run the same cases under each. Needed by tests of focus between
// top-level windows, maximising, close requests and the size of frameless windows.
// When it cannot, the process ends at once with the reason on stderr: tests that need a
// window manager would otherwise fail later for reasons that hide the cause.
bool startWindowManager();
// The window manager startWindowManager starts in this process.
std::string testWindowManager();

// A further Xvfb server with openbox on it, for a test that takes a display away from a
// program as the end of a session does. Both end with the object or with the process.
class ExtraDisplay {
 public:
  ExtraDisplay();
  // The same with another window manager ("metacity", "xfwm4", or a command on the PATH).
  explicit ExtraDisplay(const std::string& windowManagerName);
  ~ExtraDisplay();
  ExtraDisplay(const ExtraDisplay&) = delete;
  ExtraDisplay& operator=(const ExtraDisplay&) = delete;
  // ":N" once the window manager runs on it; empty when the server or openbox did not start.
  const std::string& name() const { return displayName; }
  // Ends the server at once: every client's connection breaks.
  void takeAway();

 private:
  pid_t server = 0;
  pid_t windowManager = 0;
  std::string displayName;
};

// XInitThreads(), kept here so test sources never see Xlib's macros (None, Bool).
void initXThreads();

}  // namespace zt::test
