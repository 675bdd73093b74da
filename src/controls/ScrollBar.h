// Self-drawn overlay scroll bar paired with one Scrollable view: a flat track and a
// rectangular picker, the scroll position in pixels, dragging, track clicks, the mouse
// wheel anywhere over the view (taken application-wide through the global event
// catchers) and automatic scrolling while a selection is dragged past the view's edge.
// Every new position is announced with a queued SCROLLBAR_UPDATED event (a wxScrollEvent
// with the bar's id, the position and the bar as event object) that travels up the
// parent chain. The window shows itself only while the content is longer than the view;
// the picker is drawn always or, once permanent visibility is off, for two seconds
// after each change. Owned by its parent window (or held as a member of a ScrollPanel).
#pragma once

#include "core/GlobalEventCatcher.h"
#include "controls/Scrollable.h"

#include <list>
#include <set>
#include <wx/event.h>
#include <wx/panel.h>
#include <wx/timer.h>

wxDECLARE_EVENT(SCROLLBAR_UPDATED, wxScrollEvent);

class ScrollBar : public wxPanel, public GlobalEventCatcher {
public:
    // Flag bits of setScrollPosition.
    enum {
        SCROLL_TOP = 1,           // no effect of its own: the target becomes the top edge
        SCROLL_CENTRE = 2,        // the target becomes the centre of the view
        SCROLL_BOTTOM = 4,        // the target becomes the bottom (right) edge
        SCROLL_IF_HIDDEN = 8      // nothing happens when the target is already visible
    };
    static constexpr int PRESS_TIMER_ID = 1;
    static constexpr int HIDE_TIMER_ID = 2;
    static constexpr int HIDE_DELAY_MS = 2000;
    static constexpr int MIN_PICKER_LENGTH = 32;

    ScrollBar(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize);
    ~ScrollBar() override;

    // Binds the bar to its view; refused silently when the view's window already has a
    // bar or is ignorable.
    void setScrollObject(Scrollable* view, bool vertical);
    Scrollable* getScrollable() const { return scrollable; }
    bool isVertical() const { return vertical; }
    void setWidth(int barWidth, int pickerWidth);

    void setPickerClr(wxColour colour) { pickerClr = colour; }
    wxColour getPickerClr() const { return pickerClr; }
    void setVerticalPadding(int padding);
    void setVerticalPaddingTop(int padding) { verticalPaddingTop = padding; }
    void setVerticalPaddingBottom(int padding) { verticalPaddingBottom = padding; }
    void setHorizontalPadding(int padding);
    void setHorizontalPaddingLeft(int padding) { horizontalPaddingLeft = padding; }
    void setHorizontalPaddingRight(int padding) { horizontalPaddingRight = padding; }
    void setLineHeight(int pixels) { lineHeight = pixels; }

    void setAllwaysVisible(bool on);
    void setAllwaysHide(bool on);
    bool isPickerShown() const { return shown; }
    bool isPickerDrawn() const { return allwaysVisible || (!allwaysHide && shown); }
    // Shows the picker for two seconds (unless it is always visible).
    void showAWhile();
    // Shows the window exactly while the content is longer than the view.
    void autoShowHide();

    void setScrollPosition(int target, int flags);
    void addScrollPosition(int delta);
    // Takes over a position the view reached by itself: no clamp, no event.
    void setCurScrollPos(int position);
    void reset();
    // Keeps the relative position after the content length changed.
    void refreshWithAutoscroll();
    int getScrollPosition() const { return scrollPosition; }
    int getScrollLength();
    // The content position (of the view's centre) that a point of the bar stands for.
    int calcScrollPos(wxPoint point);

    wxRect getTrackRect() const { return trackRect; }
    wxRect getPickerRect() const { return pickerRect; }
    double getEffectiveTrackLength() const { return effectiveTrackLength; }
    bool isDragging() const { return dragging; }
    bool isPressed() const { return pressed; }
    int getWheelRemainder() const { return wheelRemainder; }

    static void addIgnorable(wxWindow* window);
    static void removeIgnorable(wxWindow* window);
    static void lockScrollBar(ScrollBar* bar);
    static void unlockScrollBar(ScrollBar* bar);
    static std::list<wxWindow*> getScrollElementsOnPos(wxPoint screenPoint);
    bool isResponsibleOnPos(wxPoint screenPoint);

    void drawScrollPicker(wxDC& dc, wxRect rect);
    // Paints the bar into `dc` and updates the picker geometry.
    void draw(wxDC& dc);

    // The bar never takes the keyboard focus.
    void SetFocus() override {}
    bool AcceptsFocus() const override { return false; }
    bool AcceptsFocusFromKeyboard() const override { return false; }

    bool handleEvent(wxEvent& event) override;
    virtual void onIdle(wxIdleEvent& event);

    static std::list<wxWindow*> scrollElements;
    static std::list<wxWindow*> ignorableElements;
    static std::set<ScrollBar*> lockedScrollBars;

private:
    void onPaint(wxPaintEvent& event);
    void onSize(wxSizeEvent& event);
    void onClickStart(wxMouseEvent& event);
    void onClick(wxMouseEvent& event);
    void onMove(wxMouseEvent& event);
    void onTimer(wxTimerEvent& event);
    void onViewDestroyed(wxWindowDestroyEvent& event);
    bool onWheel(wxMouseEvent& event);
    void onGlobalMotion(wxMouseEvent& event);
    void onPressTick();

    wxWindow* viewWindow() const;
    int along(const wxSize& size) const { return vertical ? size.y : size.x; }
    int along(const wxPoint& point) const { return vertical ? point.y : point.x; }
    // Clamps a new top to the content and applies it (event, picker, repaint).
    void applyPosition(int top, int viewLength, int contentLength);
    void announce();
    // Picker length, effective track length and picker rectangle for the current sizes;
    // false when the content is not longer than the view.
    bool computePicker();
    void endPress();

    int scrollPosition = 0;
    wxRect trackRect;
    double effectiveTrackLength = 0;
    Scrollable* scrollable = nullptr;
    bool vertical = true;
    bool allwaysVisible = true;
    bool allwaysHide = false;
    bool shown = true;
    wxTimer hideTimer;
    int scrollLength = 0;
    wxRect pickerRect{-1, -1, -1, -1};
    int dragOffset = 0;
    bool dragging = false;
    bool pressed = false;
    wxPoint pressPoint{-1, -1};
    wxTimer pressTimer;
    wxColour pickerClr;
    int verticalPaddingTop = 0;
    int verticalPaddingBottom = 0;
    int horizontalPaddingLeft = 0;
    int horizontalPaddingRight = 0;
    int lineHeight = 10;
    int wheelRemainder = 0;
    int barWidth = 16;
    int pickerWidth = 16;
    wxWindow* boundWindow = nullptr;

    wxDECLARE_EVENT_TABLE();
};
