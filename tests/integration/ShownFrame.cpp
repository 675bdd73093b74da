/*
 * Takes one snapshot of a viewable window over its own X connection, trims the dark borders along
 * the middle row and column, and decodes sixteen vertical stripes into a number, lowest bit
 * leftmost.
 */
#include "ShownFrame.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace zt::test {

ShownFrame::ShownFrame() : display(XOpenDisplay(nullptr)) {}

ShownFrame::~ShownFrame() {
  if (display) XCloseDisplay(static_cast<Display*>(display));
}

long ShownFrame::read(unsigned long window) {
  auto* dpy = static_cast<Display*>(display);
  XWindowAttributes a;
  if (!dpy || !XGetWindowAttributes(dpy, window, &a) || a.map_state != IsViewable) return -1;
  XImage* image = XGetImage(dpy, window, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
  if (!image) return -1;
  auto green = [&](int x, int y) { return static_cast<int>((XGetPixel(image, x, y) >> 8) & 0xff); };
  int left = 0, right = a.width - 1, top = 0, bottom = a.height - 1;
  while (left < right && green(left, a.height / 2) < 35) ++left;
  while (right > left && green(right, a.height / 2) < 35) --right;
  while (top < bottom && green(a.width / 2, top) < 35) ++top;
  while (bottom > top && green(a.width / 2, bottom) < 35) --bottom;
  const int width = right - left + 1, height = bottom - top + 1;
  long frame = -1;
  for (const int row : {top + height / 8, top + height * 3 / 8}) {
    long bits = 0;
    for (int bit = 0; bit < 16 && bits >= 0; ++bit) {
      // Samples the middle of each stripe: with a width of 640, bit 0 is read 20 pixels from the
      // picture's left edge and bit 1 at 60.
      const int value = green(left + static_cast<int>((bit + 0.5) * width / 16), row);
      if (value > 170)
        bits |= 1L << bit;
      else if (value > 110)
        bits = -1;  // neither: not a whole picture
    }
    if (row == top + height / 8)
      frame = bits;
    else if (bits != frame)
      frame = -1;
  }
  XDestroyImage(image);
  // An all-dark window is trimmed to a single pixel and would decode as frame 0, so such small
  // sizes give -1.
  return width > 32 && height > 32 ? frame : -1;
}

}  // namespace zt::test
