/*
 * Keeps a value within a range and draws it as a thumb on a track. A press on the slider turns the
 * pointer's x into a value, applies ticks and limits, repaints, and then queues a notification to
 * the parent. The same path serves each drag step, which can arrive from the slider's own motion
 * handler or from the global catchers registered at the press. Those catchers stay registered
 * until the left button is released. Drawing and hit testing both take the track from
 * getSliderRect, so a subclass that overrides it moves both together.
 */
#include "controls/Slider.h"

#include "core/GlobalEventManager.h"
#include "core/PreferenceKeys.h"

#include <cmath>
#include <cstdlib>
#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/utils.h>

wxDEFINE_EVENT(SLIDER_CHANGED, wxCommandEvent);

wxBEGIN_EVENT_TABLE(Slider, MouseSavePanel)
    EVT_PAINT(Slider::onPaint)
    EVT_LEFT_DOWN(Slider::onClick)
    // A press soon after the last one comes as a double click alone: it is a press too.
    EVT_LEFT_DCLICK(Slider::onClick)
    EVT_MOTION(Slider::onMotion)
    EVT_LEAVE_WINDOW(Slider::onLeave)
wxEND_EVENT_TABLE()

namespace {

// The 16 x 16 knob: grey rim, white face, light grey centre disc; everything outside
// the circle has the key colour and is masked out.
wxBitmap makeKnob()
{
    // Side 16 gives a centre of 7.5, between pixels, so the circle is symmetric. Pixel (0, 7) lies
    // about 7.52 from it and belongs to the rim; the corner (0, 0) lies about 10.6 away and gets
    // the key colour.
    const int size = 2 * Slider::KNOB_RADIUS;
    wxImage image(size, size);
    const double centre = (size - 1) / 2.0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double d = std::hypot(x - centre, y - centre);
            unsigned char r, g, b;
            if (d > 7.6) {
                r = COLOUR_57.Red(); g = COLOUR_57.Green(); b = COLOUR_57.Blue();
            } else if (d > 6.4) {
                r = g = b = 135;
            } else if (d > 3.2) {
                r = g = b = 255;
            } else {
                r = g = b = 228;
            }
            image.SetRGB(x, y, r, g, b);
        }
    }
    // Pixels of exactly this colour become transparent, so the key colour must differ from the
    // three greys above or parts of the knob would vanish.
    image.SetMaskColour(COLOUR_57.Red(), COLOUR_57.Green(), COLOUR_57.Blue());
    return wxBitmap(image);
}

}  // namespace

Slider::Slider(int id, wxWindow* parent, const wxPoint& pos, const wxSize& size, bool snap)
    : MouseSavePanel(parent, id, pos, size), thumb(makeKnob()), snapToTicks(snap)
{
    // The paint handler covers the whole client area itself, so the toolkit must not erase it
    // first; that would flicker on each drag step.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    if (parent)
        SetBackgroundColour(parent->GetBackgroundColour());
}

Slider::~Slider() = default;

void Slider::setRange(long min, long max)
{
    // A limit below the old minimum means no limit, and it has to stay below the new minimum too.
    // With the defaults, minimum 0 and limit -1, a new range from -10 would otherwise turn -1 into
    // a real limit; here it becomes -11. The test must run before minValue is overwritten.
    if (maxUserVal < minValue)
        maxUserVal = min - 1;
    minValue = min;
    maxValue = max;
    redraw();
}

long Slider::clampValue(long candidate) const
{
    // The user limit is applied last and only when it is at least the minimum, so it cannot push
    // the result below the range. With range 0 to 100 and limit 60, a candidate of 150 becomes 100
    // and then 60.
    if (candidate < minValue)
        return minValue;
    if (candidate > maxValue)
        candidate = maxValue;
    if (maxUserVal >= minValue && maxUserVal < candidate)
        candidate = maxUserVal;
    return candidate;
}

void Slider::validate()
{
    value = clampValue(value);
}

long Slider::nearestTick(long v) const
{
    if (ticks.empty())
        return v;
    long best = ticks.front();
    for (long tick : ticks) {
        // The strict comparison keeps the tick that was added first on a tie: with ticks 0 and 10
        // in that order, 5 gives 0. The ticks need not be sorted.
        if (std::labs(v - tick) < std::labs(v - best))
            best = tick;
    }
    return best;
}

long Slider::getValFromPos(int x)
{
    const wxRect track = getSliderRect();
    // A track without length (a slider no wider than its thumb) maps everything to the
    // minimum instead of dividing by zero.
    if (track.width <= 0)
        return minValue;
    // Value units per pixel. With range 0 to 100 and a track at x 8 that is 200 wide, this is 0.5,
    // so x 58 gives 25. Fractions are cut off, and positions beside the track give values outside
    // the range, which setValue clamps later.
    const double perPixel = static_cast<double>(maxValue - minValue) / track.width;
    return minValue + static_cast<long>(perPixel * (x - track.x));
}

void Slider::setValFromPos(int x)
{
    long v = getValFromPos(x);
    if (!ticks.empty()) {
        const long nearest = nearestTick(v);
        if (snapToTicks) {
            v = nearest;
        } else {
            const wxRect track = getSliderRect();
            if (track.width > 0) {
                // Without forced snapping a tick attracts values within about four pixels. Range 0
                // to 1000 on 200 pixels gives a magnet of 20, so 510 jumps to a tick at 500. When
                // four pixels cover less than one unit the magnet is 0 and only an exact hit
                // counts.
                const long magnet = static_cast<long>(
                    static_cast<double>(maxValue - minValue) / track.width * 4.0);
                if (std::labs(v - nearest) <= magnet)
                    v = nearest;
            }
        }
    }
    setValue(v, false);
}

void Slider::setValue(long v, bool notify)
{
    // Snapping comes before clamping, so the range and the user limit have the last word: with
    // ticks 0, 50 and 100 and limit 60, 90 snaps to 100 and ends at 60.
    if (snapToTicks && !ticks.empty())
        v = nearestTick(v);
    value = clampValue(v);
    redraw();
    if (notify)
        notifyUserEvent();
}

void Slider::notifyUserEvent()
{
    wxWindow* parent = GetParent();
    if (!parent)
        return;
    // The event handler takes ownership of the queued event and deletes it. The parent handles it
    // later from the event loop, so the value is copied in now and may differ from getValue by
    // then.
    auto* event = new wxCommandEvent(SLIDER_CHANGED, GetId());
    event->SetString("Value changed by User");
    event->SetExtraLong(value);
    parent->GetEventHandler()->QueueEvent(event);
}

wxRect Slider::getSliderRect()
{
    const wxSize size = GetClientSize();
    // Four pixels high and vertically centred. A client area of 216 x 20 gives x 8, y 8, width
    // 200; a client width of 16 or less leaves no positive length, which the callers must allow
    // for.
    return wxRect(KNOB_RADIUS, size.y / 2 - 2, size.x - 2 * KNOB_RADIUS, 4);
}

void Slider::drawBackground(wxDC& dc)
{
    const wxSize size = GetClientSize();
    const wxColour background = GetBackgroundColour();
    dc.SetPen(wxPen(background, 1, wxPENSTYLE_SOLID));
    dc.SetBrush(wxBrush(background, wxBRUSHSTYLE_SOLID));
    dc.DrawRectangle(0, 0, size.x, size.y);

    const wxRect track = getSliderRect();
    dc.SetPen(wxPen(COLOUR_43, 1, wxPENSTYLE_SOLID));
    dc.SetBrush(wxBrush(COLOUR_43, wxBRUSHSTYLE_SOLID));
    dc.DrawRectangle(track);

    // An empty range has no scale; going on would divide by zero.
    if (maxValue == minValue)
        return;
    const float scale = static_cast<float>(track.width) / (maxValue - minValue);
    const float left = static_cast<float>(track.x);
    for (long tick : ticks) {
        // Ticks on or beyond the ends get no line, though they still take part in snapping.
        if (tick <= minValue || tick >= maxValue)
            continue;
        const int x = static_cast<int>(left + (tick - minValue) * scale);
        dc.DrawLine(x, track.y - 4, x, track.y + track.height + 3);
    }
}

void Slider::paint(wxDC& dc)
{
    const wxSize size = GetClientSize();
    if (size.x <= 0 || size.y <= 0)
        return;
    wxBitmap buffer(size.x, size.y);
    {
        // The inner scope ends this DC before the bitmap is selected into `source`: a bitmap may
        // be selected into only one DC at a time.
        wxMemoryDC memory(buffer);
        drawBackground(memory);
        if (maxValue != minValue) {
            const wxRect track = getSliderRect();
            // The inverse of getValFromPos: value 25 of 0 to 100 on 200 pixels gives offset 50.
            // This is where the thumb's centre goes, hence the radius subtracted below.
            const long offset = static_cast<long>(static_cast<double>(track.width) /
                                                  (maxValue - minValue) * (value - minValue));
            memory.DrawBitmap(thumb, track.x + offset - KNOB_RADIUS,
                              track.y + track.height / 2 - KNOB_RADIUS, true);
        }
    }
    wxMemoryDC source(buffer);
    dc.Blit(0, 0, size.x, size.y, &source, 0, 0);
}

void Slider::redraw()
{
    // A synchronous repaint through the paint handler, so the thumb follows the pointer
    // at once; a hidden slider paints when it is shown.
    Refresh(false);
    if (IsShownOnScreen())
        Update();
}

void Slider::onPaint(wxPaintEvent&)
{
    // A paint handler must create this DC even when paint returns early for an empty size, or the
    // area stays marked as needing a repaint.
    wxPaintDC dc(this);
    paint(dc);
}

void Slider::onClick(wxMouseEvent& event)
{
    // Only presses come here: the drag follows the pointer anywhere until the release.
    OnMSDownClick(event);
    // From here motion and release reach handleEvent even when the pointer is over another window.
    // Each registration is undone there on release.
    GlobalEventManager::registerCatcher(this, wxEVT_MOTION, false);
    GlobalEventManager::registerCatcher(this, wxEVT_LEFT_UP, false);
    // This sets the value silently, so the parent is told by the explicit call that follows.
    setValFromPos(event.GetX());
    notifyUserEvent();
    redraw();
    event.Skip();
}

void Slider::followPointer(wxMouseEvent& event)
{
    if (!event.Dragging() || !pressInside)
        return;
    // Where the event came from, in screen coordinates; the live pointer when the event
    // names no window.
    wxPoint screen = wxGetMousePosition();
    if (auto* origin = wxDynamicCast(event.GetEventObject(), wxWindow))
        screen = origin->ClientToScreen(event.GetPosition());
    // The x is relative to the window that sent the event, so it goes through screen coordinates.
    // An x of 10 in a window at screen x 300 is 60 on a slider at screen x 250.
    setValFromPos(screen.x - GetScreenPosition().x);
    notifyUserEvent();
    redraw();
}

void Slider::onMotion(wxMouseEvent& event)
{
    followPointer(event);
}

void Slider::onLeave(wxMouseEvent&)
{
    // Leaving during a drag keeps the drag alive: the press flag stays set.
}

bool Slider::handleEvent(wxEvent& event)
{
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_MOTION) {
        followPointer(static_cast<wxMouseEvent&>(event));
    } else if (type == wxEVT_LEFT_UP) {
        // Clearing the flag makes followPointer ignore later motion. The release position itself
        // is not read, so the value stays that of the last press or drag step.
        pressInside = false;
        GlobalEventManager::deregisterCatcher(this, wxEVT_MOTION);
        GlobalEventManager::deregisterCatcher(this, wxEVT_LEFT_UP);
    }
    return true;
}
