#include "controls/WaitingKeyPress.h"

#include <X11/Xlib.h>
#include <X11/extensions/XI2.h>
#include <gdk/gdkx.h>

namespace {
// Looks at each queued event and takes none of them.
Bool noteKeyPress(Display*, XEvent* event, XPointer found) {
  // The toolkit selects key events either as core events or through XInput 2.
  if (event->type == KeyPress ||
      (event->type == GenericEvent && event->xgeneric.evtype == XI_KeyPress))
    *reinterpret_cast<bool*>(found) = true;
  return False;
}
}  // namespace

bool WaitingKeyPress::any() {
  GdkDisplay* display = gdk_display_get_default();
  if (!display || !GDK_IS_X11_DISPLAY(display)) return false;
  // The toolkit's own queue holds at most the next event it has read.
  if (GdkEvent* next = gdk_event_peek()) {
    const bool key = next->type == GDK_KEY_PRESS;
    gdk_event_free(next);
    if (key) return true;
  }
  Display* x = GDK_DISPLAY_XDISPLAY(display);
  if (XEventsQueued(x, QueuedAfterReading) == 0) return false;
  bool found = false;
  XEvent unused;
  XCheckIfEvent(x, &unused, noteKeyPress, reinterpret_cast<XPointer>(&found));
  return found;
}
