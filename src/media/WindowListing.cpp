/*
 * Asks the window manager to drop two skip states from a window and repeats the request while they
 * persist. listAgain sets up the watch, refills the attempt count and, for a mapped window, sends
 * the first request. From then on each change of _NET_WM_STATE drives onProperty, which reads the
 * state from the X server and decides whether to ask again. The count and the watch mark are
 * stored on the widget, so they go when it goes.
 */
#include "media/WindowListing.h"

#include <X11/Xatom.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <wx/toplevel.h>

namespace WindowListing {
namespace {

// More answers than this with a skip state still in them: the window manager wants it so.
constexpr int kAttempts = 4;
const char* const kAttemptsKey = "zt-list-again-attempts";

// Reads at most 64 atoms. Xlib delivers 32-bit property items as an array of longs, which is why
// the data can be read as Atom values.
bool holdsSkipState(GdkWindow* window) {
  Display* display = GDK_DISPLAY_XDISPLAY(gdk_window_get_display(window));
  const Atom skips[] = {XInternAtom(display, "_NET_WM_STATE_SKIP_TASKBAR", False),
                        XInternAtom(display, "_NET_WM_STATE_SKIP_PAGER", False)};
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  bool skipping = false;
  // The window may already be gone on the server; without the trap, the resulting X error would
  // end the program.
  gdk_x11_display_error_trap_push(gdk_window_get_display(window));
  if (XGetWindowProperty(display, GDK_WINDOW_XID(window),
                         XInternAtom(display, "_NET_WM_STATE", False), 0, 64, False, XA_ATOM,
                         &type, &format, &count, &after, &data) == Success &&
      data) {
    const auto* states = reinterpret_cast<const Atom*>(data);
    for (unsigned long i = 0; i < count; ++i)
      for (Atom skip : skips) skipping = skipping || states[i] == skip;
  }
  if (data) XFree(data);
  gdk_x11_display_error_trap_pop_ignored(gdk_window_get_display(window));
  return skipping;
}

void requestListing(GdkWindow* window) {
  // Sent whatever the toolkit believes: it thinks the states were never set.
  gdk_window_set_skip_taskbar_hint(window, FALSE);
  gdk_window_set_skip_pager_hint(window, FALSE);
}

gboolean onProperty(GtkWidget* widget, GdkEventProperty* event, gpointer) {
  int left = GPOINTER_TO_INT(g_object_get_data(G_OBJECT(widget), kAttemptsKey));
  // A widget without the stored count yields 0 here and is ignored.
  if (left <= 0 || event->atom != gdk_atom_intern_static_string("_NET_WM_STATE"))
    return FALSE;
  if (!holdsSkipState(event->window)) {
    // Zero ends the watch, so a skip state set later is left alone until listAgain runs again.
    left = 0;
  } else {
    // Counting from 4, the handler repeats the request at most four times, on top of the one
    // listAgain may send.
    --left;
    requestListing(event->window);
  }
  g_object_set_data(G_OBJECT(widget), kAttemptsKey, GINT_TO_POINTER(left));
  return FALSE;
}

}  // namespace

void listAgain(wxTopLevelWindow* window) {
  auto* widget = static_cast<GtkWidget*>(window->GetHandle());
  if (!widget) return;
  // Connected once per widget: a second handler would use up two attempts for each change.
  if (!g_object_get_data(G_OBJECT(widget), "zt-list-again-watch")) {
    g_signal_connect(widget, "property-notify-event", G_CALLBACK(onProperty), nullptr);
    g_object_set_data(G_OBJECT(widget), "zt-list-again-watch", GINT_TO_POINTER(1));
  }
  g_object_set_data(G_OBJECT(widget), kAttemptsKey, GINT_TO_POINTER(kAttempts));
  // A hidden window is asked when the window manager writes its state at the next map.
  if (gtk_widget_get_mapped(widget)) requestListing(gtk_widget_get_window(widget));
}

}  // namespace WindowListing
