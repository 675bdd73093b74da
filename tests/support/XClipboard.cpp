/*
 * Asks for the CLIPBOARD selection as an X client of its own. The constructor opens a connection
 * and a tiny window that is never mapped; read names that window as the requestor, and the owner
 * puts the text in a property on it and reports with a SelectionNotify event. Without a
 * connection, read returns nothing.
 */
#include "support/XClipboard.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <chrono>
#include <thread>

namespace zt::test {

XClipboardReader::XClipboardReader() {
  Display* d = XOpenDisplay(nullptr);
  display = d;
  if (d) window = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
}

XClipboardReader::~XClipboardReader() {
  if (!display) return;
  Display* d = static_cast<Display*>(display);
  XDestroyWindow(d, window);
  XCloseDisplay(d);
}

std::optional<std::string> XClipboardReader::read(const std::function<void()>& pump,
                                                  int timeoutMs) {
  Display* d = static_cast<Display*>(display);
  if (!d) return std::nullopt;
  const Atom clipboard = XInternAtom(d, "CLIPBOARD", False);
  const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
  const Atom target = XInternAtom(d, "ZT_TEST_CLIPBOARD", False);
  // Clears what an earlier request may have left, so that old text is not taken for this answer.
  XDeleteProperty(d, window, target);
  XConvertSelection(d, clipboard, utf8, target, window, CurrentTime);
  XFlush(d);

  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (std::chrono::steady_clock::now() < end) {
    XEvent event;
    while (XPending(d)) {
      XNextEvent(d, &event);
      if (event.type != SelectionNotify || event.xselection.requestor != window) continue;
      // No owner, or an owner without text.
      if (event.xselection.property == None) return std::nullopt;
      Atom type = None;
      int format = 0;
      unsigned long count = 0, left = 0;
      unsigned char* data = nullptr;
      // The length counts 32-bit units, so 1 << 20 allows 4 MiB; True deletes the property once it
      // has been read to its end.
      XGetWindowProperty(d, window, target, 0, 1 << 20, True, AnyPropertyType, &type, &format,
                         &count, &left, &data);
      std::string text;
      // Large transfers (INCR) are not needed for the short texts tests copy.
      const bool whole = type == utf8 && format == 8;
      if (whole && data) text.assign(reinterpret_cast<const char*>(data), count);
      if (data) XFree(data);
      // An answer of another type gives nothing, whereas an empty UTF-8 text gives an empty
      // string.
      if (!whole) return std::nullopt;
      return text;
    }
    if (pump) pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return std::nullopt;
}

}  // namespace zt::test
