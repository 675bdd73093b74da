/*
 * Finds another process's windows on an X display and sends them protocol messages. Both window
 * queries walk the tree from the root through findViewable, which matches windows by the process
 * id pidOf reads from them. PrivateX owns the server process and the connection that callers hand
 * to these functions.
 */
#include "ProgramWindows.h"

#include <X11/Xatom.h>
#include <chrono>
#include <csignal>
#include <cstring>
#include <sys/wait.h>
#include <thread>
#include <utility>
#include <vector>

#include "support/BenchProcess.h"

namespace zt::bench {

namespace {
long pidOf(Display* d, Window w) {
  // With True the atom is only looked up: None means that no client on this server has used the
  // name yet, so no window can carry the property.
  Atom atom = XInternAtom(d, "_NET_WM_PID", True);
  if (atom == None) return -1;
  Atom type;
  int format;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  long value = -1;
  if (XGetWindowProperty(d, w, atom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                         &data) == Success &&
      count == 1 && format == 32)
    value = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
  if (data) XFree(data);
  return value;
}
}  // namespace

PrivateX::PrivateX(const char* displayName) {
  server = spawnQuietly(
      {"/usr/bin/Xvfb", displayName, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}, {});
  // The server needs a moment before it accepts connections, so up to 100 tries 50 ms apart allow
  // it about 5 seconds.
  for (int i = 0; i < 100 && !display; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    display = XOpenDisplay(displayName);
  }
}

PrivateX::~PrivateX() {
  // The connection is closed while the server still runs, since Xlib ends the whole process on a
  // lost connection. waitpid then reaps the server.
  if (display) XCloseDisplay(display);
  if (server > 0) {
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
  }
}

namespace {
// Looks below the top-level windows too: a window manager's frame holds the program's window.
void findViewable(Display* d, Window under, pid_t pid, int minWidth, int depth,
                  std::vector<std::pair<Window, long>>& found) {
  Window root, parent;
  Window* children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(d, under, &root, &parent, &children, &count)) return;
  for (unsigned int i = 0; i < count; ++i) {
    XWindowAttributes attributes;
    // A window that is skipped here takes its subtree with it, so a narrow or unmapped frame hides
    // whatever it holds.
    if (!XGetWindowAttributes(d, children[i], &attributes) || attributes.map_state != IsViewable ||
        attributes.width <= minWidth)
      continue;
    // A match is not searched further, so the program's own child windows are not counted as
    // separate ones.
    if (pidOf(d, children[i]) == pid)
      found.emplace_back(children[i], long(attributes.width) * attributes.height);
    else if (depth > 0)
      findViewable(d, children[i], pid, minWidth, depth - 1, found);
  }
  if (children) XFree(children);
}

std::vector<std::pair<Window, long>> viewable(Display* d, pid_t pid, int minWidth) {
  std::vector<std::pair<Window, long>> found;
  // Depth 2 covers the root's children and two levels below them.
  findViewable(d, DefaultRootWindow(d), pid, minWidth, 2, found);
  return found;
}
}  // namespace

Window largestWindowOf(Display* d, pid_t pid, int minWidth) {
  Window found = 0;
  long largest = 0;
  for (const auto& [window, area] : viewable(d, pid, minWidth))
    if (area > largest) {
      found = window;
      largest = area;
    }
  return found;
}

int viewableWindowsOf(Display* d, pid_t pid, int minWidth) {
  return static_cast<int>(viewable(d, pid, minWidth).size());
}

void sendProtocol(Display* d, Window w, const char* protocol, long serial) {
  XEvent event;
  std::memset(&event, 0, sizeof(event));
  event.xclient.type = ClientMessage;
  event.xclient.window = w;
  event.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(d, protocol, False));
  event.xclient.data.l[1] = serial;
  event.xclient.data.l[2] = static_cast<long>(w);
  // An empty event mask delivers the message to the client that created the window.
  XSendEvent(d, w, False, NoEventMask, &event);
  // Nothing here waits for a reply, so without the flush the message could stay in Xlib's buffer
  // and a ping would be timed too long.
  XFlush(d);
}

}  // namespace zt::bench
