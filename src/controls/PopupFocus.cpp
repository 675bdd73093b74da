#include "controls/PopupFocus.h"

#include "core/InputLock.h"

#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <wx/dialog.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>

namespace {

// Where the keyboard goes instead: the window that the input lock leaves usable (the
// program's own modal dialog), else the toolkit's modal dialog shown last, else the target.
wxTopLevelWindow* receiverFor(wxTopLevelWindow* target)
{
    if (wxWindow* exception = InputLock::getException()) {
        auto* top = wxDynamicCast(wxGetTopLevelParent(exception), wxTopLevelWindow);
        if (top && top->IsShown())
            return top;
    }
    wxTopLevelWindow* receiver = target;
    for (wxWindow* window : wxTopLevelWindows) {
        auto* dialog = wxDynamicCast(window, wxDialog);
        if (dialog && dialog->IsShown() && dialog->IsModal())
            receiver = dialog;
    }
    return receiver;
}

GtkWidget* receiverWidget(gpointer data)
{
    auto* target = static_cast<wxWeakRef<wxTopLevelWindow>*>(data);
    wxTopLevelWindow* receiver = target->get() ? receiverFor(target->get()) : nullptr;
    return receiver ? static_cast<GtkWidget*>(receiver->GetHandle()) : nullptr;
}

// A key that reached the window before the keyboard went on goes where it was meant to.
gboolean onKey(GtkWidget*, GdkEvent* event, gpointer data)
{
    GtkWidget* widget = receiverWidget(data);
    if (!widget || !gtk_widget_get_realized(widget))
        return FALSE;
    gtk_widget_event(widget, event);
    return TRUE;
}

gboolean onFocusIn(GtkWidget*, GdkEvent*, gpointer data)
{
    GtkWidget* widget = receiverWidget(data);
    GdkWindow* native = widget ? gtk_widget_get_window(widget) : nullptr;
    if (!native || !GDK_IS_X11_WINDOW(native) || !gdk_window_is_viewable(native))
        return FALSE;
    // Straight to the X server: asking the window manager to activate the receiver would
    // also raise it over the window the user just brought up. The receiver may be unmapped
    // by the time the server sees this.
    GdkDisplay* display = gdk_window_get_display(native);
    gdk_x11_display_error_trap_push(display);
    XSetInputFocus(GDK_DISPLAY_XDISPLAY(display), GDK_WINDOW_XID(native), RevertToParent,
                   CurrentTime);
    gdk_x11_display_error_trap_pop_ignored(display);
    // A dialog waiting for an answer stays above the window the user brought up.
    auto* target = static_cast<wxWeakRef<wxTopLevelWindow>*>(data);
    if (target->get() && widget != target->get()->GetHandle())
        gdk_window_raise(native);
    return FALSE;
}

void freeTarget(gpointer data, GClosure*)
{
    delete static_cast<wxWeakRef<wxTopLevelWindow>*>(data);
}

}  // namespace

namespace PopupFocus {

void makeNonFocusing(wxTopLevelWindow* window)
{
    auto* widget = static_cast<GtkWidget*>(window->GetHandle());
    if (!widget || !GTK_IS_WINDOW(widget))
        return;
    refuseFocus(window);
    // Override-redirect must be set on the native window before it is first mapped.
    gtk_widget_realize(widget);
    if (GdkWindow* native = gtk_widget_get_window(widget))
        gdk_window_set_override_redirect(native, TRUE);
}

void refuseFocus(wxTopLevelWindow* window)
{
    auto* widget = static_cast<GtkWidget*>(window->GetHandle());
    if (!widget || !GTK_IS_WINDOW(widget))
        return;
    // Without the input hint a window manager gives the window no focus on a click, and
    // GTK declines the WM_TAKE_FOCUS that the window manager may send instead.
    gtk_window_set_accept_focus(GTK_WINDOW(widget), FALSE);
    gtk_window_set_focus_on_map(GTK_WINDOW(widget), FALSE);

    // Focusing a window of a hidden frame (as the dialog base does for its key panel)
    // only records it as the toolkit's pending focus, which FindFocus then reports until
    // some window really gains the focus. A window that never gains it would keep that
    // false answer alive; a window focused and destroyed at once takes it away again.
    wxWindow* focus = wxWindow::FindFocus();
    if (focus && wxGetTopLevelParent(focus) == window) {
        auto* placeholder = new wxWindow(window, wxID_ANY, wxDefaultPosition, wxSize(1, 1));
        placeholder->SetFocus();
        delete placeholder;
    }
}

void passFocusOn(wxTopLevelWindow* window, wxTopLevelWindow* target)
{
    auto* widget = static_cast<GtkWidget*>(window->GetHandle());
    if (!widget || !GTK_IS_WINDOW(widget))
        return;
    gtk_window_set_focus_on_map(GTK_WINDOW(widget), FALSE);
    g_signal_connect_data(widget, "focus-in-event", G_CALLBACK(onFocusIn),
                          new wxWeakRef<wxTopLevelWindow>(target), freeTarget, G_CONNECT_AFTER);
    for (const char* signal : {"key-press-event", "key-release-event"})
        g_signal_connect_data(widget, signal, G_CALLBACK(onKey),
                              new wxWeakRef<wxTopLevelWindow>(target), freeTarget, GConnectFlags(0));
}

void raise(wxTopLevelWindow* window)
{
    auto* widget = static_cast<GtkWidget*>(window->GetHandle());
    if (!widget)
        return;
    if (GdkWindow* native = gtk_widget_get_window(widget))
        gdk_window_raise(native);
}

void keepFocusOnPress(wxWindow* window)
{
    if (window)
        window->Bind(wxEVT_LEFT_DOWN, [](wxMouseEvent&) {});
}

}  // namespace PopupFocus
