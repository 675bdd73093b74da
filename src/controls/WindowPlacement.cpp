#include "controls/WindowPlacement.h"

#include "controls/GuiUtils.h"

#include <gtk/gtk.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>

namespace {

struct PendingPlacement {
    wxWeakRef<wxTopLevelWindow> window;
    wxPoint topLeft;
    gulong handler = 0;
};

// The first "map-event": the window manager has taken the window and placed it where it
// chose; moving it now is a request it honours.
gboolean onMapped(GtkWidget* widget, GdkEvent*, gpointer data)
{
    auto* pending = static_cast<PendingPlacement*>(data);
    g_signal_handler_disconnect(widget, pending->handler);  // frees `pending`
    return FALSE;
}

void applyPlacement(GtkWidget* widget, PendingPlacement* pending)
{
    wxTopLevelWindow* window = pending->window.get();
    if (!window || window->IsMaximized() || window->IsFullScreen())
        return;
    // Straight to GTK: the toolkit already holds this position from the move before the
    // window was shown and would skip a move to where it believes the window is.
    gtk_window_move(GTK_WINDOW(widget), pending->topLeft.x, pending->topLeft.y);
}

gboolean onMapEvent(GtkWidget* widget, GdkEvent* event, gpointer data)
{
    applyPlacement(widget, static_cast<PendingPlacement*>(data));
    return onMapped(widget, event, data);
}

void freePending(gpointer data, GClosure*)
{
    delete static_cast<PendingPlacement*>(data);
}

}  // namespace

namespace WindowPlacement {

void placeWhenMapped(wxTopLevelWindow* window, const wxPoint& topLeft)
{
    if (!window)
        return;
    window->Move(topLeft);
    GtkWidget* widget = window->GetHandle();
    if (!widget || !GTK_IS_WINDOW(widget))
        return;
    auto* pending = new PendingPlacement{window, topLeft, 0};
    if (gtk_widget_get_mapped(widget)) {
        applyPlacement(widget, pending);
        delete pending;
        return;
    }
    pending->handler = g_signal_connect_data(widget, "map-event", G_CALLBACK(onMapEvent), pending,
                                             freePending, GConnectFlags(0));
}

void centreOnPointerDisplay(wxTopLevelWindow* window)
{
    if (!window)
        return;
    placeWhenMapped(window, GuiUtils::getDisplayCentre(window->GetSize(), false));
}

}  // namespace WindowPlacement
