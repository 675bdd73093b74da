// For the benchmarks that start the whole program: a private X server of their own, and
// the program's windows on it, found by the process id the toolkit sets on them.
#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

namespace zt::bench {

// Xvfb on the display, started by the constructor and ended by the destructor; `display`
// is null when it could not be reached.
class PrivateX {
 public:
  explicit PrivateX(const char* displayName);
  ~PrivateX();
  PrivateX(const PrivateX&) = delete;
  PrivateX& operator=(const PrivateX&) = delete;
  Display* display = nullptr;

 private:
  pid_t server = 0;
};

// The largest viewable top-level window of the process wider than `minWidth` (also inside a
// window manager's frame), or 0.
Window largestWindowOf(Display* d, pid_t pid, int minWidth);
// How many viewable top-level windows wider than `minWidth` the process shows.
int viewableWindowsOf(Display* d, pid_t pid, int minWidth);

// Sends the window a window-manager protocol message (as "WM_DELETE_WINDOW" or
// "_NET_WM_PING"), with `serial` as its second value and the window as its third.
void sendProtocol(Display* d, Window w, const char* protocol, long serial = 0);

}  // namespace zt::bench
