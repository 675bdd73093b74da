/*
 * Reads window state from X properties and attributes, and asks the window manager for changes
 * through client messages to the root window. The query and request functions use short-lived
 * connections of their own, so they share no state and a query sees the server as it is at that
 * moment. The requests return before the window manager acts, so a caller has to look again later
 * for the outcome. OtherClient instead keeps one connection open for its whole life.
 */
#include "XStacking.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <algorithm>
#include <initializer_list>
#include <memory>

namespace zt::test {
namespace {
// Closes the display on every return path; d is null when none could be opened, so users test it
// first.
struct Connection {
  Display* d = XOpenDisplay(nullptr);
  ~Connection() {
    if (d) XCloseDisplay(d);
  }
};
}  // namespace

std::vector<unsigned long> clientStacking() {
  Connection c;
  std::vector<unsigned long> result;
  if (!c.d) return result;
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(c.d, DefaultRootWindow(c.d),
                         XInternAtom(c.d, "_NET_CLIENT_LIST_STACKING", False), 0, 4096, False,
                         XA_WINDOW, &type, &format, &count, &after, &data) == Success &&
      data && format == 32) {
    // Xlib delivers format 32 items as longs, even where a long has 64 bits, so a cast to a 32-bit
    // type would misread them.
    const auto* windows = reinterpret_cast<const unsigned long*>(data);
    result.assign(windows, windows + count);
  }
  if (data) XFree(data);
  return result;
}

bool isStackedAbove(unsigned long upper, unsigned long lower) {
  const std::vector<unsigned long> order = clientStacking();
  const auto u = std::find(order.begin(), order.end(), upper);
  const auto l = std::find(order.begin(), order.end(), lower);
  // With the order {5, 9, 7}, 7 is above 5 and 9 is not above 7; an id missing from the list gives
  // false.
  return u != order.end() && l != order.end() && u > l;
}

bool isViewable(unsigned long window) {
  Connection c;
  XWindowAttributes attributes;
  return c.d && XGetWindowAttributes(c.d, window, &attributes) &&
         attributes.map_state == IsViewable;
}

bool isListedForSwitching(unsigned long window) {
  Connection c;
  if (!c.d) return false;
  const Atom skips[] = {XInternAtom(c.d, "_NET_WM_STATE_SKIP_TASKBAR", False),
                        XInternAtom(c.d, "_NET_WM_STATE_SKIP_PAGER", False)};
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  // A window without the property has no skip state, so it counts as listed.
  bool listed = true;
  if (XGetWindowProperty(c.d, window, XInternAtom(c.d, "_NET_WM_STATE", False), 0, 64, False,
                         XA_ATOM, &type, &format, &count, &after, &data) == Success &&
      data) {
    const auto* states = reinterpret_cast<const Atom*>(data);
    for (unsigned long i = 0; i < count; ++i)
      for (Atom skip : skips)
        if (states[i] == skip) listed = false;
  }
  if (data) XFree(data);
  return listed;
}

namespace {
// Sends the window manager a request about `window`, as a pager does (source 2: no
// focus-stealing rules apply).
void sendWindowManagerRequest(unsigned long window, const char* type,
                              std::initializer_list<long> data) {
  Connection c;
  if (!c.d) return;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(c.d, type, False);
  event.xclient.format = 32;
  int i = 0;
  // The event has room for five longs, so data may hold at most five; those not given stay 0.
  for (long value : data) event.xclient.data.l[i++] = value;
  // The window manager listens on the root window with these masks; the window concerned is named
  // inside the event.
  XSendEvent(c.d, DefaultRootWindow(c.d), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XFlush(c.d);
}
}  // namespace

void requestActivation(unsigned long window) {
  sendWindowManagerRequest(window, "_NET_ACTIVE_WINDOW", {2, CurrentTime});
}

void requestMaximized(unsigned long window) {
  // Atoms are server-wide, so those interned here also hold on the connection the request opens.
  Connection atoms;
  if (!atoms.d) return;
  const long vertical = static_cast<long>(XInternAtom(atoms.d, "_NET_WM_STATE_MAXIMIZED_VERT", False));
  const long horizontal = static_cast<long>(XInternAtom(atoms.d, "_NET_WM_STATE_MAXIMIZED_HORZ", False));
  sendWindowManagerRequest(window, "_NET_WM_STATE", {1 /* add */, vertical, horizontal, 2});
}

OtherClient::OtherClient() {
  Display* d = XOpenDisplay(nullptr);
  display = d;
  if (!d) return;
  window = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 300, 200, 0, 0,
                               WhitePixel(d, DefaultScreen(d)));
  XStoreName(d, window, "Another program");
  XWMHints hints{};
  hints.flags = InputHint;
  hints.input = True;
  XSetWMHints(d, window, &hints);
  XSelectInput(d, window, KeyPressMask | FocusChangeMask);
  XMapWindow(d, window);
  // Nothing else sends the buffered requests before the destructor, so without this the window
  // might not appear.
  XFlush(d);
}

OtherClient::~OtherClient() {
  auto* d = static_cast<Display*>(display);
  if (!d) return;
  if (window) XDestroyWindow(d, window);
  XCloseDisplay(d);
}

}  // namespace zt::test
