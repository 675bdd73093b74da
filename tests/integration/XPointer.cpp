/*
 * Fakes pointer motion and button events on one X connection the object owns, and reads the button
 * state back from the server; without a display the input calls do nothing and the query answers
 * false.
 */
#include "XPointer.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace zt::test {

XPointer::XPointer() : display(XOpenDisplay(nullptr)) {}

XPointer::~XPointer() {
  if (display) XCloseDisplay(static_cast<Display*>(display));
}

void XPointer::moveTo(int x, int y) {
  auto* d = static_cast<Display*>(display);
  if (!d) return;
  // Screen -1 is the one the pointer is on; x and y are absolute there.
  XTestFakeMotionEvent(d, -1, x, y, CurrentTime);
  XSync(d, False);
}

void XPointer::press(int button) {
  auto* d = static_cast<Display*>(display);
  if (!d) return;
  XTestFakeButtonEvent(d, static_cast<unsigned>(button), True, CurrentTime);
  XSync(d, False);
}

void XPointer::release(int button) {
  auto* d = static_cast<Display*>(display);
  if (!d) return;
  XTestFakeButtonEvent(d, static_cast<unsigned>(button), False, CurrentTime);
  XSync(d, False);
}

bool XPointer::anyButtonDown() {
  auto* d = static_cast<Display*>(display);
  if (!d) return false;
  Window root = 0, child = 0;
  int rootX = 0, rootY = 0, x = 0, y = 0;
  unsigned int mask = 0;
  XQueryPointer(d, DefaultRootWindow(d), &root, &child, &rootX, &rootY, &x, &y, &mask);
  // The mask carries modifier keys such as Shift as well, so just the button bits count.
  return (mask & (Button1Mask | Button2Mask | Button3Mask | Button4Mask | Button5Mask)) != 0;
}

}  // namespace zt::test
