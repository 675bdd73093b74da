#include "controls/WindowPlacement.h"

#include "controls/GuiUtils.h"

#include <gtk/gtk.h>
#include <vector>
#include <wx/toplevel.h>
#include <wx/weakref.h>

namespace {

// A placement not yet reached, kept as data of its widget: freed when it is reached or
// when the widget goes.
struct PendingPlacement {
    GtkWidget* widget = nullptr;
    wxWeakRef<wxTopLevelWindow> window;
    wxPoint topLeft;
    wxPoint atMap;  // where the frame stood when the window was mapped
    gulong mapHandler = 0;
    gulong configureHandler = 0;
    std::vector<std::function<void()>> whenPlaced;
};

constexpr const char* kPendingKey = "zt-pending-placement";

PendingPlacement* pendingOf(GtkWidget* widget)
{
    return widget ? static_cast<PendingPlacement*>(g_object_get_data(G_OBJECT(widget), kPendingKey))
                  : nullptr;
}

void freePending(gpointer data)
{
    delete static_cast<PendingPlacement*>(data);
}

// Mapped as the X server sees it. GTK counts a shown window as mapped at once, before
// the window manager has taken it; GDK keeps it withdrawn until the map has happened.
bool isOnScreen(GtkWidget* widget)
{
    GdkWindow* gdkWindow = widget ? gtk_widget_get_window(widget) : nullptr;
    return gdkWindow && !(gdk_window_get_state(gdkWindow) & GDK_WINDOW_STATE_WITHDRAWN);
}

bool keepsItsOwnPlace(wxTopLevelWindow* window)
{
    return !window || window->IsMaximized() || window->IsFullScreen();
}

// The window stands where it stays: the record goes, then the waiting callbacks run.
void reached(PendingPlacement* pending)
{
    std::vector<std::function<void()>> callbacks;
    callbacks.swap(pending->whenPlaced);
    GtkWidget* widget = pending->widget;
    if (pending->mapHandler)
        g_signal_handler_disconnect(widget, pending->mapHandler);
    if (pending->configureHandler)
        g_signal_handler_disconnect(widget, pending->configureHandler);
    g_object_set_data(G_OBJECT(widget), kPendingKey, nullptr);  // frees `pending`
    for (const auto& callback : callbacks)
        callback();
}

// The frame's outer top-left corner on the screen, as the X server has it.
wxPoint frameOrigin(GtkWidget* widget)
{
    GdkWindow* gdkWindow = gtk_widget_get_window(widget);
    if (!gdkWindow)
        return wxDefaultPosition;
    GdkRectangle frame;
    gdk_window_get_frame_extents(gdkWindow, &frame);
    return wxPoint(frame.x, frame.y);
}

// The window manager's answer to the move made at the map: the frame stands at the point,
// or elsewhere than at the map when the window manager chose another place. A configure
// event for a mere size change is no answer. Connected after the toolkit's own handler, so
// the window already knows its new position.
gboolean onConfigureEvent(GtkWidget* widget, GdkEvent*, gpointer data)
{
    auto* pending = static_cast<PendingPlacement*>(data);
    const wxPoint now = frameOrigin(widget);
    if (now == pending->topLeft || now != pending->atMap)
        reached(pending);
    return FALSE;
}

// The first "map-event": the window manager has taken the window and placed it where it
// chose; moving it now is a request it honours, and its answer is the next configure
// event. A window already in its place gets no answer.
gboolean onMapEvent(GtkWidget* widget, GdkEvent*, gpointer data)
{
    auto* pending = static_cast<PendingPlacement*>(data);
    wxTopLevelWindow* window = pending->window.get();
    pending->atMap = frameOrigin(widget);
    if (keepsItsOwnPlace(window) || pending->atMap == pending->topLeft) {
        reached(pending);
        return FALSE;
    }
    // Straight to GTK: the toolkit already holds this position from the move before the
    // window was shown and would skip a move to where it believes the window is.
    gtk_window_move(GTK_WINDOW(widget), pending->topLeft.x, pending->topLeft.y);
    g_signal_handler_disconnect(widget, pending->mapHandler);
    pending->mapHandler = 0;
    pending->configureHandler =
        g_signal_connect(widget, "configure-event", G_CALLBACK(onConfigureEvent), pending);
    return FALSE;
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
    if (PendingPlacement* pending = pendingOf(widget)) {
        // A placement under way takes the new point; past the map it is a move now.
        pending->topLeft = topLeft;
        if (!pending->mapHandler && !keepsItsOwnPlace(window))
            gtk_window_move(GTK_WINDOW(widget), topLeft.x, topLeft.y);
        return;
    }
    if (isOnScreen(widget)) {
        if (!keepsItsOwnPlace(window))
            gtk_window_move(GTK_WINDOW(widget), topLeft.x, topLeft.y);
        return;
    }
    auto* pending = new PendingPlacement;
    pending->widget = widget;
    pending->window = window;
    pending->topLeft = topLeft;
    g_object_set_data_full(G_OBJECT(widget), kPendingKey, pending, freePending);
    pending->mapHandler = g_signal_connect(widget, "map-event", G_CALLBACK(onMapEvent), pending);
}

void centreOnPointerDisplay(wxTopLevelWindow* window)
{
    if (!window)
        return;
    placeWhenMapped(window, GuiUtils::getDisplayCentre(window->GetSize(), false));
}

wxPoint frameOrigin(wxTopLevelWindow* window)
{
    if (!window)
        return wxDefaultPosition;
    // Before its map the window has no place on the screen yet; the toolkit holds the one
    // it asked for.
    GtkWidget* widget = window->GetHandle();
    if (!isOnScreen(widget))
        return window->GetPosition();
    return ::frameOrigin(widget);
}

bool isPlacing(wxTopLevelWindow* window)
{
    return window && pendingOf(window->GetHandle());
}

wxRect frameRect(wxTopLevelWindow* window)
{
    if (!window)
        return wxRect();
    GtkWidget* widget = window->GetHandle();
    if (!isOnScreen(widget))
        return wxRect(window->GetPosition(), window->GetSize());
    GdkRectangle frame;
    gdk_window_get_frame_extents(gtk_widget_get_window(widget), &frame);
    return wxRect(frame.x, frame.y, frame.width, frame.height);
}

void whenPlaced(wxTopLevelWindow* window, std::function<void()> placed)
{
    if (!window || !placed)
        return;
    PendingPlacement* pending = pendingOf(window->GetHandle());
    if (!pending) {
        placed();
        return;
    }
    pending->whenPlaced.push_back(std::move(placed));
}

}  // namespace WindowPlacement
