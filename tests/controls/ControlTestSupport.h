// Shared helpers of the controls tests: routing every event through the global event
// catchers as the application's input filter does, rendering a window's real paint code
// into an image, recording the command events a control queues, pixel checks and the
// cursor the display shows.
#pragma once

#include <functional>
#include <gdk/gdk.h>
#include <memory>
#include <string>
#include <vector>
#include <wx/colour.h>
#include <wx/event.h>
#include <wx/eventfilter.h>
#include <wx/frame.h>
#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/panel.h>

namespace zt::test {

// While alive, every event passes GlobalEventManager first (as ZtApp::FilterEvent does).
class CatcherRouting : public wxEventFilter {
public:
    CatcherRouting();
    ~CatcherRouting() override;
    int FilterEvent(wxEvent& event) override;
};

// What the toolkit draws for the window: its paint handler run into an image of its
// client size (the window must be shown).
wxImage renderWindow(wxWindow* window);

// Runs `paint` on a memory context over a bitmap of `size` pre-filled with `fill`.
wxImage renderWith(const wxSize& size, const std::function<void(wxDC&)>& paint,
                   const wxColour& fill = wxColour(0, 0, 0));

wxColour pixel(const wxImage& image, int x, int y);
// Every channel within `tolerance`.
bool near(const wxColour& a, const wxColour& b, int tolerance = 0);
std::string describe(const wxColour& colour);
// Pixels in `area` within `tolerance` of `colour`.
int countPixels(const wxImage& image, const wxRect& area, const wxColour& colour, int tolerance = 0);
// The brightest pixel (by channel sum) in `area`.
wxColour brightest(const wxImage& image, const wxRect& area);

struct RecordedEvent {
    wxEventType type;
    int id;
    wxObject* object;
    int intValue;
    long extraLong;
    wxString text;
};

// Records events of the given types that reach `target`'s handler (queued ones arrive
// when events are pumped).
class EventLog {
public:
    EventLog(wxWindow* target, std::vector<wxEventType> types);
    ~EventLog();
    std::vector<RecordedEvent> events;
    size_t count(wxEventType type) const;
    void clear() { events.clear(); }

private:
    void record(wxEvent& event);
    wxWindow* target;
    std::vector<wxEventType> types;
};

// A shown top-level frame with one panel of a known background, for controls to live
// in; fonts are built.
class TestFrame {
public:
    explicit TestFrame(const wxSize& size = wxSize(400, 300), const wxColour& background = wxColour(40, 40, 40));
    ~TestFrame();
    wxFrame* frame;
    wxPanel* panel;
    void show();
};

// Gives the window the keyboard focus for real and waits (bounded) until it holds it;
// returns whether it does. Its top-level window is given the input focus directly as
// well, since the window manager may leave a new window inactive; and wx's own focus
// query is no sign, as it names a window that was only asked to take the focus.
bool takeKeyboardFocus(wxWindow* window);

// Asks the window for a paint and waits (bounded) until it has had it; returns whether it
// has. A window put in place or shown a moment ago stands where it was put only once the
// toolkit has laid it out, and the layout comes before the paint.
bool waitForPaint(wxWindow* window);

// Moves the real pointer and waits until the toolkit reports it there.
void movePointerTo(const wxPoint& screen);
// Screen position of a point in a window's client area.
wxPoint screenPoint(wxWindow* window, const wxPoint& client);
wxPoint screenCentre(wxWindow* window);

// Sends a mouse event to the window as the toolkit would (through the event filters).
void sendMouse(wxWindow* window, wxEventType type, const wxPoint& client, bool leftDown = false);
void sendKey(wxWindow* window, int keyCode, int modifiers = 0);

// The cursor the display shows over the top-level window (where the toolkit puts an
// application-wide or busy cursor); GDK_BLANK_CURSOR stands for none.
GdkCursorType shownCursor(wxWindow* top);
// The display's cursor type for a stock cursor.
GdkCursorType typeOf(wxStockCursor stock);

}  // namespace zt::test
