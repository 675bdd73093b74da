/*
 * Keeps other top-level windows above the video window by asking for the keep-above state as they
 * are mapped. install remembers both windows and hooks the map signal, and onMap then decides anew
 * at each mapping. A window already on the screen when the video appears is therefore not touched
 * until it is mapped again.
 */
#include "media/DialogsOverVideo.h"

#include <gtk/gtk.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>

namespace {

// Weak references, because the hook stays in place after either window is destroyed; they then
// read as null.
wxWeakRef<wxTopLevelWindow> videoWindow;
wxWeakRef<wxTopLevelWindow> mainWindow;
constexpr const char* kRaisedKey = "zt-kept-over-video";

GtkWidget* widgetOf(wxTopLevelWindow* window) {
  return window ? static_cast<GtkWidget*>(window->GetHandle()) : nullptr;
}

// Runs at each map of any widget, before the widget's own map: a window's state asked
// for here goes with its first appearance on the screen.
gboolean onMap(GSignalInvocationHint*, guint count, const GValue* values, gpointer) {
  // Every path returns TRUE, since FALSE would make GLib remove the hook.
  if (count < 1) return TRUE;
  auto* widget = static_cast<GtkWidget*>(g_value_get_object(&values[0]));
  // The signal comes for buttons and panels too, and popup windows such as menus are of another
  // type; all of these are passed over.
  if (!GTK_IS_WINDOW(widget) || gtk_window_get_window_type(GTK_WINDOW(widget)) != GTK_WINDOW_TOPLEVEL)
    return TRUE;
  wxTopLevelWindow* video = videoWindow.get();
  if (!video || widget == widgetOf(video) || widget == widgetOf(mainWindow.get())) return TRUE;
  const bool over = video->IsShown() && gtk_widget_get_mapped(widgetOf(video));
  const bool raised = g_object_get_data(G_OBJECT(widget), kRaisedKey) != nullptr;
  // The mark records what was done here, so a window is changed only when its state has to differ.
  // An unmarked window is never lowered, which leaves a keep-above set elsewhere alone.
  if (over == raised) return TRUE;
  gtk_window_set_keep_above(GTK_WINDOW(widget), over);
  g_object_set_data(G_OBJECT(widget), kRaisedKey, over ? GINT_TO_POINTER(1) : nullptr);
  return TRUE;
}

}  // namespace

namespace DialogsOverVideo {

void install(wxTopLevelWindow* video, wxTopLevelWindow* main) {
  static bool hooked = false;
  // The windows are replaced on every call, but the hook is added only once; a second one would
  // run onMap twice for each map.
  videoWindow = video;
  mainWindow = main;
  if (hooked) return;
  hooked = true;
  g_signal_add_emission_hook(g_signal_lookup("map", GTK_TYPE_WIDGET), 0, onMap, nullptr, nullptr);
}

}  // namespace DialogsOverVideo
