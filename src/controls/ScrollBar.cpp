/*
 * Keeps one pixel position for a view, paints a picker from it and tells the parent chain when it
 * changes. Drags, track clicks, wheel turns, edge scrolling and resizes end in applyPosition,
 * which clamps, stores, queues the event and repaints; setCurScrollPos and reset store the
 * position directly. The view's lengths are asked for afresh each time, and scrollLength just
 * caches the last content length. Static lists shared by the bars record which windows scroll, so
 * that a global wheel or press event can be matched to the bar under the pointer. setScrollObject
 * must come first, since without a view most calls return at once.
 */
#include "controls/ScrollBar.h"

#include "core/GlobalEventManager.h"
#include "core/PreferenceKeys.h"
#include "controls/GuiUtils.h"

#include <algorithm>
#include <gtk/gtk.h>
#include <wx/dcbuffer.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/utils.h>

wxDEFINE_EVENT(SCROLLBAR_UPDATED, wxScrollEvent);

std::list<wxWindow*> ScrollBar::scrollElements;
std::list<wxWindow*> ScrollBar::ignorableElements;
std::set<ScrollBar*> ScrollBar::lockedScrollBars;

wxBEGIN_EVENT_TABLE(ScrollBar, wxPanel)
    EVT_PAINT(ScrollBar::onPaint)
    EVT_SIZE(ScrollBar::onSize)
    EVT_LEFT_DOWN(ScrollBar::onClickStart)
    // A press soon after the last one comes as a double click alone: it is a press too.
    EVT_LEFT_DCLICK(ScrollBar::onClickStart)
    EVT_LEFT_UP(ScrollBar::onClick)
    EVT_MOTION(ScrollBar::onMove)
    EVT_TIMER(ScrollBar::PRESS_TIMER_ID, ScrollBar::onTimer)
    EVT_TIMER(ScrollBar::HIDE_TIMER_ID, ScrollBar::onTimer)
    EVT_IDLE(ScrollBar::onIdle)
wxEND_EVENT_TABLE()

namespace {

// True while the toolkit dispatches a smooth (touchpad or high-resolution) scroll: the
// wheel rotations it reports then carry no usable magnitude, only a direction.
bool dispatchingSmoothScroll()
{
    // GTK hands out a copy of the event being dispatched, or null when there is none, so the copy
    // has to be freed before returning.
    GdkEvent* current = gtk_get_current_event();
    if (!current)
        return false;
    // Discrete wheel clicks report a direction; smooth scrolls report only deltas.
    GdkScrollDirection direction;
    const bool smooth = gdk_event_get_event_type(current) == GDK_SCROLL &&
                        !gdk_event_get_scroll_direction(current, &direction);
    gdk_event_free(current);
    return smooth;
}

}  // namespace

ScrollBar::ScrollBar(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size)
    : wxPanel(parent, id, pos, size, wxTAB_TRAVERSAL | wxNO_BORDER, wxASCII_STR(wxPanelNameStr)),
      hideTimer(this, HIDE_TIMER_ID),
      pressTimer(this, PRESS_TIMER_ID),
      pickerClr(COLOUR_37)
{
    // onPaint fills the whole client area through a buffer, so the toolkit must not erase the
    // background separately, which would flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetCursor(wxCursor(wxCURSOR_ARROW));
}

ScrollBar::~ScrollBar()
{
    hideTimer.Stop();
    pressTimer.Stop();
    GlobalEventManager::deregisterCatcher(this, wxEVT_MOTION);
    GlobalEventManager::deregisterCatcher(this, wxEVT_LEFT_DOWN);
    // A set scrollable means this bar still has an entry in scrollElements; onViewDestroyed has
    // already removed the entry when it cleared the pointer.
    if (scrollable) {
        if (boundWindow) {
            scrollElements.remove(boundWindow);
        } else {
            // A view that is not a window was registered as a null entry. Just one null is erased,
            // because remove(nullptr) would drop every such entry.
            auto entry = std::find(scrollElements.begin(), scrollElements.end(), nullptr);
            if (entry != scrollElements.end())
                scrollElements.erase(entry);
        }
    }
    lockedScrollBars.erase(this);
}

wxWindow* ScrollBar::viewWindow() const
{
    return boundWindow;
}

// The duplicate test also covers ignorable windows, which sit in the same list, and views that are
// not windows: those are all stored as null, so a second one is refused while the first is
// registered.
void ScrollBar::setScrollObject(Scrollable* view, bool isVertical)
{
    if (!view)
        return;
    wxWindow* window = dynamic_cast<wxWindow*>(view);
    if (std::find(scrollElements.begin(), scrollElements.end(), window) != scrollElements.end())
        return;
    scrollElements.push_back(window);
    scrollable = view;
    boundWindow = window;
    vertical = isVertical;
    if (window) {
        // A view destroyed before its bar must not stay in the registry.
        window->Bind(wxEVT_DESTROY, &ScrollBar::onViewDestroyed, this);
    }
    // Wheel turns and presses over the view go to other windows, so the bar listens globally and
    // lets handleEvent decide by pointer position. Motion is registered only while a button is
    // held.
    GlobalEventManager::registerCatcher(this, wxEVT_MOUSEWHEEL, false);
    GlobalEventManager::registerCatcher(this, wxEVT_LEFT_DOWN, false);
}

void ScrollBar::onViewDestroyed(wxWindowDestroyEvent& event)
{
    event.Skip();
    // Destroy events travel up from child windows too, so the loss of a child inside the view must
    // not unbind the bar.
    if (!boundWindow || event.GetEventObject() != boundWindow)
        return;
    scrollElements.remove(boundWindow);
    boundWindow = nullptr;
    scrollable = nullptr;
    endPress();
}

void ScrollBar::setWidth(int newBarWidth, int newPickerWidth)
{
    barWidth = newBarWidth;
    pickerWidth = newPickerWidth;
    const wxSize size = GetSize();
    if (vertical)
        SetSize(barWidth, size.y);
    else
        SetSize(size.x, barWidth);
    SetMinSize(wxSize(barWidth, GetSize().y));
}

// Padding changes reach trackRect only with the next size event, because onSize is where that
// rectangle is computed.
void ScrollBar::setVerticalPadding(int padding)
{
    verticalPaddingTop = padding;
    verticalPaddingBottom = padding;
}

void ScrollBar::setHorizontalPadding(int padding)
{
    horizontalPaddingLeft = padding;
    horizontalPaddingRight = padding;
}

// Switching this off also clears shown, so the picker stays away until the next showAWhile.
void ScrollBar::setAllwaysVisible(bool on)
{
    allwaysVisible = on;
    shown = on;
}

void ScrollBar::setAllwaysHide(bool on)
{
    allwaysHide = on;
    if (!on)
        shown = false;
}

void ScrollBar::showAWhile()
{
    if (allwaysVisible)
        return;
    shown = true;
    // Starting a running timer again restarts it, so the delay counts from the latest change and
    // not from the first.
    hideTimer.StartOnce(HIDE_DELAY_MS);
    Refresh();
}

void ScrollBar::autoShowHide()
{
    if (!scrollable)
        return;
    const bool wanted = along(scrollable->getScrollSize()) > along(scrollable->getScrollViewSize());
    // Equal lengths count as fitting, so the bar hides. Leaving early when nothing changes matters
    // because onSize calls this method and the sizer layout below can cause further size events.
    if (wanted == IsShown())
        return;
    Show(wanted);
    if (wxSizer* sizer = GetContainingSizer())
        sizer->Layout();
}

// The event is queued, so listeners run later, when scrollPosition may already have moved on.
// QueueEvent takes ownership of the event object.
void ScrollBar::announce()
{
    auto* event = new wxScrollEvent(SCROLLBAR_UPDATED, GetId(), scrollPosition, 0);
    event->SetEventObject(this);
    GetEventHandler()->QueueEvent(event);
}

void ScrollBar::applyPosition(int top, int viewLength, int contentLength)
{
    // The end is clamped before the start, so content shorter than the view ends at 0: content
    // 300, view 400 and top 50 give -100, then 0.
    if (contentLength < top + viewLength)
        top = contentLength - viewLength;
    if (top < 0)
        top = 0;
    // An unchanged position queues no event and does not wake the picker, so callers may reapply
    // the current position freely.
    if (top == scrollPosition)
        return;
    showAWhile();
    scrollPosition = top;
    announce();
    Refresh();
}

void ScrollBar::setScrollPosition(int target, int flags)
{
    if (!scrollable)
        return;
    const int viewLength = along(scrollable->getScrollViewSize());
    const int contentLength = along(scrollable->getScrollSize());
    scrollLength = contentLength;
    // Both edges count as visible: at position 100 with a view of 200, targets from 100 to 300
    // leave the bar alone.
    if ((flags & SCROLL_IF_HIDDEN) && scrollPosition <= target &&
        target <= scrollPosition + viewLength)
        return;
    int top = target;
    // Centre wins if both flags are set. For target 500 and a view of 200, centre gives a top of
    // 400 and bottom gives 300.
    if (flags & SCROLL_CENTRE)
        top = target - viewLength / 2;
    else if (flags & SCROLL_BOTTOM)
        top = target - viewLength;
    applyPosition(top, viewLength, contentLength);
}

void ScrollBar::addScrollPosition(int delta)
{
    if (!scrollable)
        return;
    const int viewLength = along(scrollable->getScrollViewSize());
    const int contentLength = along(scrollable->getScrollSize());
    scrollLength = contentLength;
    applyPosition(scrollPosition + delta, viewLength, contentLength);
}

void ScrollBar::setCurScrollPos(int position)
{
    scrollPosition = position;
    showAWhile();
    Refresh();
}

void ScrollBar::reset()
{
    if (!scrollable || scrollPosition == 0)
        return;
    showAWhile();
    scrollPosition = 0;
    announce();
    Refresh();
}

void ScrollBar::refreshWithAutoscroll()
{
    // The cached length must be read before getScrollLength overwrites it. Other methods refresh
    // the cache as well, so call this before anything else measures the changed content, or the
    // lengths match and nothing happens.
    const int previous = scrollLength;
    const int current = getScrollLength();
    if (previous == current)
        return;
    // Position 200 in a length of 1000 gives 0.2, so content grown to 1500 moves the top to 300. A
    // position or old length of zero gives ratio 0.
    const double ratio = (scrollPosition >= 1 && previous >= 1)
                             ? static_cast<double>(scrollPosition) / previous
                             : 0.0;
    const int top = static_cast<int>(current * ratio);
    if (scrollable)
        applyPosition(top, along(scrollable->getScrollViewSize()), current);
}

int ScrollBar::getScrollLength()
{
    if (!scrollable)
        return 0;
    scrollLength = along(scrollable->getScrollSize());
    return scrollLength;
}

// On false, pickerRect and effectiveTrackLength keep their earlier values, though scrollLength is
// already updated. Returning before the division also keeps contentLength - viewLength above zero.
bool ScrollBar::computePicker()
{
    if (!scrollable)
        return false;
    const int viewLength = along(scrollable->getScrollViewSize());
    const int contentLength = along(scrollable->getScrollSize());
    scrollLength = contentLength;
    if (viewLength >= contentLength)
        return false;

    const int track = vertical ? trackRect.height : trackRect.width;
    // With track 100, view 100 and content 1000, natural is 10 and is raised to 32. The 22 extra
    // pixels leave an effective track of 78, and position 500 puts the offset at 37 of the 68 free
    // pixels.
    const int natural = static_cast<int>(static_cast<double>(viewLength) / contentLength * track);
    const int length = natural <= MIN_PICKER_LENGTH - 1 ? MIN_PICKER_LENGTH : natural;
    effectiveTrackLength = track - (length - natural);
    const int offset = static_cast<int>(static_cast<double>(track - length) /
                                        (contentLength - viewLength) * scrollPosition);
    if (vertical) {
        const int start = verticalPaddingTop;
        int top = start + std::max(offset, start);
        top = std::min(start + track, top + length) - length;
        pickerRect = wxRect(trackRect.x, top, trackRect.width, length);
    } else {
        const int start = horizontalPaddingLeft;
        pickerRect = wxRect(start + std::max(offset, start), trackRect.y, length, trackRect.height);
    }
    return true;
}

// The result is not clamped and may lie outside the content; setScrollPosition corrects that. With
// track 100, effective length 78 and content 1000, 11 pixels are cut from each end, so coordinate
// 50 maps to (50 - 11) * 1000 / 78 = 500.
int ScrollBar::calcScrollPos(wxPoint point)
{
    if (!scrollable)
        return 0;
    computePicker();
    const int track = vertical ? trackRect.height : trackRect.width;
    double effective = effectiveTrackLength;
    // Before the first picker was computed, or on a track shorter than the smallest
    // picker, map over the plain track instead of dividing by nothing.
    if (effective <= 0)
        effective = track;
    if (effective <= 0)
        return 0;
    const double coordinate = along(point);
    return static_cast<int>((coordinate - (track - effective) * 0.5) * scrollLength / effective);
}

void ScrollBar::drawScrollPicker(wxDC& dc, wxRect rect)
{
    // A picker colour of "none" draws no picker rather than tripping the toolkit.
    if (!pickerClr.IsOk())
        return;
    dc.SetBrush(wxBrush(pickerClr, wxBRUSHSTYLE_SOLID));
    dc.SetPen(wxPen(pickerClr, 1, wxPENSTYLE_SOLID));
    dc.DrawRectangle(rect);
}

void ScrollBar::draw(wxDC& dc)
{
    // The background even without a view, so the paint buffer never shows garbage.
    const wxSize size = GetClientSize();
    const wxColour background = GetBackgroundColour();
    dc.SetBrush(wxBrush(background, wxBRUSHSTYLE_SOLID));
    dc.SetPen(wxPen(background, 1, wxPENSTYLE_SOLID));
    dc.DrawRectangle(0, 0, size.x, size.y);
    // The geometry is computed even if the picker is not drawn, because onClickStart tests presses
    // against pickerRect.
    if (!scrollable || !computePicker())
        return;
    if (isPickerDrawn())
        drawScrollPicker(dc, pickerRect);
}

void ScrollBar::onPaint(wxPaintEvent&)
{
    wxBufferedPaintDC dc(this);
    draw(dc);
}

void ScrollBar::onSize(wxSizeEvent& event)
{
    Layout();
    autoShowHide();

    wxSize size = GetSize();
    // The bar forces its thickness back to barWidth whatever the sizer gave it, and centres the
    // picker across it: a bar of 16 with a picker of 8 leaves 4 pixels on either side.
    if (vertical) {
        size.x = barWidth;
        trackRect = wxRect((barWidth - pickerWidth) / 2, verticalPaddingTop, pickerWidth,
                           size.y - (verticalPaddingTop + verticalPaddingBottom));
    } else {
        size.y = barWidth;
        trackRect = wxRect(horizontalPaddingLeft, (barWidth - pickerWidth) / 2,
                           size.x - (horizontalPaddingLeft + horizontalPaddingRight), pickerWidth);
    }
    // SetSize can bring another size event; the comparison ends that chain once the thickness is
    // right.
    if (size != GetSize())
        SetSize(size);
    Refresh();
    event.Skip();

    if (scrollable) {
        const int viewLength = along(scrollable->getScrollViewSize());
        const int contentLength = along(scrollable->getScrollSize());
        scrollLength = contentLength;
        // A longer view may leave the old position past the end: at 800 in content of 1000, a view
        // grown from 200 to 400 pulls it back to 600.
        applyPosition(scrollPosition, viewLength, contentLength);
    }
}

void ScrollBar::onClickStart(wxMouseEvent& event)
{
    // The global motion catcher keeps the drag going after the pointer leaves the bar.
    GlobalEventManager::registerCatcher(this, wxEVT_MOTION, false);
    dragging = true;
    const wxPoint point = event.GetPosition();
    if (pickerRect.Contains(point)) {
        const int start = vertical ? pickerRect.y : pickerRect.x;
        const int length = vertical ? pickerRect.height : pickerRect.width;
        // Moves are applied with SCROLL_CENTRE, so the grab point is kept relative to the picker's
        // middle. A picker from 40 to 72 pressed at 50 stores -6, and subtracting that later gives
        // 56 again, so the picker does not jump to the pointer.
        dragOffset = along(point) - (start + length / 2);
    } else {
        setScrollPosition(calcScrollPos(point), SCROLL_CENTRE);
    }
    SetFocus();
    Refresh();
}

void ScrollBar::endPress()
{
    GlobalEventManager::deregisterCatcher(this, wxEVT_MOTION);
    dragging = false;
    pressed = false;
    pressTimer.Stop();
    // Also after a release on the bar itself, so the next press starts afresh.
    pressPoint = wxPoint(-1, -1);
}

void ScrollBar::onClick(wxMouseEvent&)
{
    endPress();
    dragOffset = 0;
    Refresh();
}

void ScrollBar::onMove(wxMouseEvent& event)
{
    if (event.Dragging() && dragging) {
        wxPoint point = event.GetPosition();
        if (vertical)
            point.y -= dragOffset;
        else
            point.x -= dragOffset;
        setScrollPosition(calcScrollPos(point), SCROLL_CENTRE);
    } else {
        showAWhile();
    }
}

void ScrollBar::onGlobalMotion(wxMouseEvent&)
{
    // The release may have gone to another window, so the real button state ends the press here.
    if (!wxGetMouseState().LeftIsDown()) {
        endPress();
        return;
    }
    if (!dragging)
        return;
    // The event's own coordinates may belong to another window, so the pointer is converted from
    // screen to bar coordinates.
    wxPoint point = wxGetMousePosition() - GetScreenPosition();
    if (vertical)
        point.y -= dragOffset;
    else
        point.x -= dragOffset;
    setScrollPosition(calcScrollPos(point), SCROLL_CENTRE);
}

void ScrollBar::onTimer(wxTimerEvent& event)
{
    if (event.GetId() == HIDE_TIMER_ID) {
        shown = false;
        Refresh();
        return;
    }
    onPressTick();
}

// One step of edge scrolling, started by a press over the view. It arms the timer again only while
// the button is held, so a release ends the chain by itself.
void ScrollBar::onPressTick()
{
    wxWindow* view = viewWindow();
    if (!wxGetMouseState().LeftIsDown() || !pressed || !view)
        return;
    const wxPoint pointer = wxGetMousePosition();
    // The reference point is taken at the first tick, not at the press. Horizontal bars scroll
    // only if the pointer has since moved outwards from it.
    if (pressPoint == wxPoint(-1, -1))
        pressPoint = pointer;
    const wxRect area(view->GetScreenPosition(), view->GetSize());
    int period = 200;
    if (vertical) {
        if (pointer.y < area.y + 4) {
            // The further out the pointer, the larger and quicker the steps: a distance of 50
            // scrolls 50 / 5 + 15 = 25 pixels and shortens the wait to 150 ms.
            const int d = area.y + 4 - pointer.y;
            setScrollPosition(scrollPosition - (d / 5 + 15), SCROLL_TOP);
            period -= d;
        }
        if (pointer.y > area.y + area.height - 6) {
            const int d = pointer.y - (area.y + area.height - 2);
            setScrollPosition(scrollPosition + (d / 5 + 15), SCROLL_TOP);
            period -= d;
        }
    } else {
        if (pointer.x < area.x + 4 && pointer.x < pressPoint.x) {
            const int d = area.x + 4 - pointer.x;
            setScrollPosition(scrollPosition - (d / 5 + 15), SCROLL_TOP);
            period -= d;
        }
        if (pointer.x > area.x + area.width - 6 && pointer.x > pressPoint.x) {
            const int d = pointer.x - (area.x + area.width - 2);
            setScrollPosition(scrollPosition + (d / 5 + 15), SCROLL_TOP);
            period -= d;
        }
    }
    // From a distance of 150 the wait stays at 50 ms. Just inside the far edge d can be negative,
    // which would give more than 200.
    pressTimer.StartOnce(std::clamp(period, 50, 200));
}

bool ScrollBar::onWheel(wxMouseEvent& event)
{
    if (lockedScrollBars.count(this))
        return true;
    if (!isResponsibleOnPos(wxGetMousePosition())) {
        event.Skip();
        return true;
    }
    const int delta = event.GetWheelDelta() > 0 ? event.GetWheelDelta() : 120;
    int rotation = event.GetWheelRotation();
    // Each smooth event counts as one full notch in its direction.
    if (rotation != 0 && dispatchingSmoothScroll())
        rotation = rotation > 0 ? delta : -delta;
    // Partial turns add up until they fill a notch: with delta 120, three turns of 50 give one
    // step and leave 30. Division truncates towards zero, so downward turns keep a negative
    // remainder in the same way.
    wheelRemainder += rotation;
    const int steps = wheelRemainder / delta;
    wheelRemainder %= delta;
    const int lines = steps * event.GetLinesPerAction();
    // A positive rotation moves towards the start: one step of 3 lines at line height 10 lowers
    // the position by 30.
    setScrollPosition(scrollPosition - lines * lineHeight, SCROLL_TOP);
    Refresh();
    return false;
}

// Returns false only when onWheel has used the turn for this bar; every other path returns true.
bool ScrollBar::handleEvent(wxEvent& event)
{
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_LEFT_DOWN) {
        if (isResponsibleOnPos(wxGetMousePosition())) {
            pressed = true;
            // The wait before the first tick keeps a short click near the edge from scrolling.
            pressTimer.StartOnce(200);
            GlobalEventManager::registerCatcher(this, wxEVT_MOTION, false);
            event.Skip();
        }
        return true;
    }
    if (type == wxEVT_MOUSEWHEEL) {
        auto& wheel = static_cast<wxMouseEvent&>(event);
        // Sideways turns belong to whatever scrolls horizontally, not to a vertical bar.
        if (vertical && wheel.GetWheelAxis() == wxMOUSE_WHEEL_HORIZONTAL)
            return true;
        // Turns with a modifier key held are left for other uses.
        if (wxGetKeyState(WXK_ALT) || wxGetKeyState(WXK_CONTROL) || wxGetKeyState(WXK_SHIFT) ||
            wheel.AltDown() || wheel.ControlDown() || wheel.ShiftDown())
            return true;
        return onWheel(wheel);
    }
    if (type == wxEVT_MOTION) {
        onGlobalMotion(static_cast<wxMouseEvent&>(event));
        return true;
    }
    return true;
}

void ScrollBar::onIdle(wxIdleEvent& event)
{
    event.Skip();
}

// The window then counts as a scroll area without a bar, which lets it compete with views beneath
// it in isResponsibleOnPos. The lists hold plain pointers that are dereferenced later, so call
// removeIgnorable before the window is destroyed.
void ScrollBar::addIgnorable(wxWindow* window)
{
    scrollElements.push_back(window);
    ignorableElements.push_back(window);
}

void ScrollBar::removeIgnorable(wxWindow* window)
{
    scrollElements.remove(window);
    ignorableElements.remove(window);
}

// A lock stops wheel scrolling only. Locks are not counted: one unlock undoes any number of them.
void ScrollBar::lockScrollBar(ScrollBar* bar)
{
    lockedScrollBars.insert(bar);
}

void ScrollBar::unlockScrollBar(ScrollBar* bar)
{
    lockedScrollBars.erase(bar);
}

std::list<wxWindow*> ScrollBar::getScrollElementsOnPos(wxPoint screenPoint)
{
    std::list<wxWindow*> found;
    for (wxWindow* window : scrollElements) {
        if (!window || !window->IsShown())
            continue;
        if (!GuiUtils::getNearestWindow<wxFrame>(window, true))
            continue;
        const wxRect area(window->GetScreenPosition(), window->GetSize());
        if (area.Contains(screenPoint))
            found.push_back(window);
    }
    return found;
}

bool ScrollBar::isResponsibleOnPos(wxPoint screenPoint)
{
    const std::list<wxWindow*> windows = getScrollElementsOnPos(screenPoint);
    if (windows.empty())
        return false;
    wxWindow* own = viewWindow();
    if (windows.size() == 1)
        return windows.front() == this || (own && windows.front() == own);

    // Several registered windows overlap here, so the frame under the pointer decides. A bar whose
    // view lies in a covered frame stays quiet, while overlapping views in the same frame can all
    // answer true.
    wxWindow* under = wxFindWindowAtPoint(screenPoint);
    wxFrame* underFrame = under ? GuiUtils::getNearestWindow<wxFrame>(under, false) : nullptr;
    for (wxWindow* window : windows) {
        if (window == this || (own && window == own)) {
            if (GuiUtils::getNearestWindow<wxFrame>(window, false) == underFrame)
                return true;
        }
    }
    return false;
}
