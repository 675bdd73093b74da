// What the window manager made of the windows on the current X display, read from outside
// the program as a pager reads it, and a plain window of another X client that can hold
// the keyboard as another program would.
#pragma once

#include <vector>

namespace zt::test {

// The managed windows from the bottom of the stacking order up (_NET_CLIENT_LIST_STACKING
// on the root window); empty without a window manager that keeps it.
std::vector<unsigned long> clientStacking();
// Whether `upper` comes after `lower` in that order (both must be in it).
bool isStackedAbove(unsigned long upper, unsigned long lower);
// Whether the window and all its ancestors are mapped.
bool isViewable(unsigned long window);
// Whether task bars, pagers and the window manager's Alt+Tab list show the window: its
// _NET_WM_STATE holds neither SKIP_TASKBAR nor SKIP_PAGER.
bool isListedForSwitching(unsigned long window);
// Asks the window manager to activate the window, as its window list does (a pager's
// _NET_ACTIVE_WINDOW), and returns at once.
void requestActivation(unsigned long window);
// Asks the window manager to maximise the window, as a pager does, and returns at once.
void requestMaximized(unsigned long window);

// A 300 x 200 window of its own X connection at the top left of the screen, mapped at
// construction, destroyed with the object.
class OtherClient {
 public:
  OtherClient();
  ~OtherClient();
  OtherClient(const OtherClient&) = delete;
  OtherClient& operator=(const OtherClient&) = delete;
  unsigned long id() const { return window; }

 private:
  void* display = nullptr;
  unsigned long window = 0;
};

}  // namespace zt::test
