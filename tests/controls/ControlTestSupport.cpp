/*
 * Lets GUI tests drive controls and check what they draw and send. Input is either handed straight
 * to a window's event handler, as in sendMouse, or made with the real pointer, as in
 * movePointerTo, which waits until the pointer has arrived. Drawing is captured as an image, from
 * a window or from a paint function, and then examined pixel by pixel. EventLog and CatcherRouting
 * register themselves on construction and unregister on destruction, so their lifetime is the span
 * in which they work. TestFrame supplies the frame and panel that host the controls.
 */
#include "ControlTestSupport.h"

#include "core/GlobalEventManager.h"
#include "core/Fonts.h"
#include "support/GuiTestHelpers.h"

#include <algorithm>
#include <cstdlib>
#include <gtk/gtk.h>
#include <sstream>
#include <wx/bitmap.h>
#include <wx/cursor.h>
#include <wx/dcmemory.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

// Last: the X headers define short macros (None, Bool) that clash with other headers.
#include <gdk/gdkx.h>

namespace zt::test {

CatcherRouting::CatcherRouting()
{
    // wxWidgets keeps this pointer and calls the filter ahead of the normal event handling, so the
    // object has to stay at its address until the destructor removes it.
    wxEvtHandler::AddFilter(this);
}

CatcherRouting::~CatcherRouting()
{
    wxEvtHandler::RemoveFilter(this);
}

int CatcherRouting::FilterEvent(wxEvent& event)
{
    // True from the manager lets the event go on to its handlers; false ends it here, and no
    // handler sees it.
    return GlobalEventManager::handleEvent(event, nullptr) ? Event_Skip : Event_Processed;
}

wxImage renderWindow(wxWindow* window)
{
    // Brings pending painting and layout up to date before the size is read and the widget drawn.
    window->Update();
    pumpEvents(10);
    GtkWidget* widget = static_cast<GtkWidget*>(window->GetHandle());
    const wxSize size = window->GetSize();
    // Cairo needs a real area, so an empty window is rendered as a single pixel.
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, std::max(size.x, 1), std::max(size.y, 1));
    cairo_t* cr = cairo_create(surface);
    gtk_widget_draw(widget, cr);
    cairo_destroy(cr);
    // Cairo requires a flush before the surface's memory is read directly.
    cairo_surface_flush(surface);

    wxImage image(std::max(size.x, 1), std::max(size.y, 1));
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // Rows may be padded, so the next one is found by the stride and not by the width.
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < image.GetHeight(); ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < image.GetWidth(); ++x) {
            const uint32_t value = row[x];
            // Each pixel is a 32-bit number with red in bits 16 to 23, green in 8 to 15 and blue
            // in 0 to 7: 0x00FCA62D becomes (252, 166, 45).
            image.SetRGB(x, y, (value >> 16) & 0xff, (value >> 8) & 0xff, value & 0xff);
        }
    }
    cairo_surface_destroy(surface);
    return image;
}

wxImage renderWith(const wxSize& size, const std::function<void(wxDC&)>& paint, const wxColour& fill)
{
    wxBitmap bitmap(size.x, size.y, 24);
    {
        // The inner block ends the DC's hold on the bitmap before it is converted.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(fill));
        dc.Clear();
        paint(dc);
    }
    return bitmap.ConvertToImage();
}

wxColour pixel(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

bool near(const wxColour& a, const wxColour& b, int tolerance)
{
    // Each channel is compared separately and alpha is ignored: with tolerance 2, (10, 10, 10) and
    // (12, 12, 12) are near, although they differ by 6 in total.
    return std::abs(a.Red() - b.Red()) <= tolerance && std::abs(a.Green() - b.Green()) <= tolerance &&
           std::abs(a.Blue() - b.Blue()) <= tolerance;
}

std::string describe(const wxColour& colour)
{
    std::ostringstream out;
    out << "(" << int(colour.Red()) << "," << int(colour.Green()) << "," << int(colour.Blue()) << ")";
    return out.str();
}

int countPixels(const wxImage& image, const wxRect& area, const wxColour& colour, int tolerance)
{
    int count = 0;
    // Clipping keeps the loops from reading outside the image; an area wholly outside counts zero.
    const wxRect clipped = area.Intersect(wxRect(0, 0, image.GetWidth(), image.GetHeight()));
    for (int y = clipped.y; y < clipped.GetBottom() + 1; ++y)
        for (int x = clipped.x; x < clipped.GetRight() + 1; ++x)
            if (near(pixel(image, x, y), colour, tolerance))
                ++count;
    return count;
}

wxColour brightest(const wxImage& image, const wxRect& area)
{
    wxColour best(0, 0, 0);
    // Starts below any possible sum, so even a black pixel is taken. Among equally bright pixels
    // the first in row order wins, and an empty area gives black.
    int bestSum = -1;
    const wxRect clipped = area.Intersect(wxRect(0, 0, image.GetWidth(), image.GetHeight()));
    for (int y = clipped.y; y < clipped.GetBottom() + 1; ++y)
        for (int x = clipped.x; x < clipped.GetRight() + 1; ++x) {
            const wxColour c = pixel(image, x, y);
            const int sum = c.Red() + c.Green() + c.Blue();
            if (sum > bestSum) {
                bestSum = sum;
                best = c;
            }
        }
    return best;
}

EventLog::EventLog(wxWindow* target, std::vector<wxEventType> types) : target(target), types(std::move(types))
{
    // The parameter of the same name has been moved from by now, so the loop must read the member.
    for (wxEventType type : this->types)
        target->Bind(type, &EventLog::record, this);
}

EventLog::~EventLog()
{
    // The target has to outlive the log, because the handlers are taken off it here.
    for (wxEventType type : types)
        target->Unbind(type, &EventLog::record, this);
}

void EventLog::record(wxEvent& raw)
{
    // The cast is unchecked, so a log may be given command event types only. The values are copied
    // because the event does not outlast its handling.
    auto& event = static_cast<wxCommandEvent&>(raw);
    events.push_back({event.GetEventType(), event.GetId(), event.GetEventObject(), event.GetInt(),
                      event.GetExtraLong(), event.GetString()});
    // Recording must not consume the event; other handlers still get it.
    raw.Skip();
}

size_t EventLog::count(wxEventType type) const
{
    return std::count_if(events.begin(), events.end(),
                         [type](const RecordedEvent& e) { return e.type == type; });
}

TestFrame::TestFrame(const wxSize& size, const wxColour& background)
{
    // The shared fonts are set up by the first frame that finds them missing.
    if (!Fonts::STANDARD_FONT.IsOk())
        Fonts::initFonts();
    frame = new wxFrame(nullptr, wxID_ANY, "controls", wxPoint(20, 20), size);
    panel = new wxPanel(frame, wxID_ANY);
    panel->SetBackgroundColour(background);
}

TestFrame::~TestFrame()
{
    frame->Destroy();
    // Destroy only schedules the deletion of a top-level window, so events must run for the frame
    // and its controls to go before the next test.
    pumpEvents(10);
}

void TestFrame::show()
{
    showAndWait(frame);
}

bool takeKeyboardFocus(wxWindow* window)
{
    window->SetFocus();
    GdkWindow* top = gtk_widget_get_window(wxGetTopLevelParent(window)->GetHandle());
    GdkDisplay* display = gdk_window_get_display(top);
    gdk_x11_display_error_trap_push(display);
    // Asks the X server directly for the focus. It may refuse, for instance while the window is
    // not viewable; the error trap keeps that from ending the program, and the wait below decides
    // the result.
    XSetInputFocus(GDK_DISPLAY_XDISPLAY(display), GDK_WINDOW_XID(top), RevertToParent, CurrentTime);
    gdk_x11_display_error_trap_pop_ignored(display);
    return waitUntil([window] { return gtk_widget_has_focus(window->GetHandle()); });
}

bool waitForPaint(wxWindow* window)
{
    bool painted = false;
    auto note = [&painted](wxPaintEvent& event) {
        painted = true;
        event.Skip();
    };
    window->Bind(wxEVT_PAINT, note);
    window->Refresh();
    const bool done = waitUntil([&] { return painted; });
    // The handler refers to a local variable, so it has to be unbound before returning, after a
    // timeout too.
    window->Unbind(wxEVT_PAINT, note);
    return done;
}

void movePointerTo(const wxPoint& screen)
{
    wxUIActionSimulator sim;
    sim.MouseMove(screen);
    waitUntil([&] { return wxGetMousePosition() == screen; });
    pumpEvents(20);
}

wxPoint screenPoint(wxWindow* window, const wxPoint& client)
{
    return window->ClientToScreen(client);
}

wxPoint screenCentre(wxWindow* window)
{
    const wxSize size = window->GetClientSize();
    return window->ClientToScreen(wxPoint(size.x / 2, size.y / 2));
}

void sendMouse(wxWindow* window, wxEventType type, const wxPoint& client, bool leftDown)
{
    wxMouseEvent event(type);
    event.SetEventObject(window);
    event.SetId(window->GetId());
    event.SetPosition(client);
    // The button state is separate from the event type, so a motion or enter event can also say
    // that the button is held.
    event.m_leftDown = leftDown;
    window->GetEventHandler()->ProcessEvent(event);
}

void sendKey(wxWindow* window, int keyCode, int modifiers)
{
    sendKeyEvent(wxEVT_KEY_DOWN, window, keyCode, modifiers);
}

GdkCursorType shownCursor(wxWindow* top)
{
    GdkWindow* window = gtk_widget_get_window(static_cast<GtkWidget*>(top->GetHandle()));
    GdkCursor* cursor = window ? gdk_window_get_cursor(window) : nullptr;
    // A window without a cursor of its own, or one not yet realized, reports the blank type, the
    // same as a truly blank cursor.
    return cursor ? gdk_cursor_get_cursor_type(cursor) : GDK_BLANK_CURSOR;
}

GdkCursorType typeOf(wxStockCursor stock)
{
    return gdk_cursor_get_cursor_type(wxCursor(stock).GetCursor());
}

}  // namespace zt::test
