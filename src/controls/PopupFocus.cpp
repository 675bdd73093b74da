#include "controls/PopupFocus.h"

#include <gtk/gtk.h>
#include <wx/toplevel.h>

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
