// A self-contained shaped popup frame beside the ZtDialog family: frameless, its window
// shape being what the subclass paints in drawShape, with its own auto-close rules
// (pointer moving away, click outside, Escape for subclasses that register key-downs),
// dragging, position clamping to the display and a modal loop. No keyboard navigation,
// border, ignore list or delayed show. Like the other popups it never takes the keyboard
// focus. Abstract; owned by whoever creates the subclass.
#pragma once

#include "core/GlobalEventCatcher.h"

#include <wx/frame.h>

class wxEventLoopBase;

class ShapedDlg : public wxFrame, public GlobalEventCatcher {
public:
    static constexpr int RESULT_NONE = -1;
    static constexpr int MOUSE_MARGIN = 40;
    static const wxColour KEY_CLR;    // (240,0,0): left transparent
    static const wxColour SHAPE_CLR;  // (196,196,196): handed to drawShape

    // Created hidden at the toolkit's default position; `pos` is not applied.
    ShapedDlg(wxWindow* parent, wxPoint pos, wxSize size);
    ~ShapedDlg() override;

    virtual void onWindowCreate(wxWindowCreateEvent& event);
    // Places the frame, kept inside the client area of the display it lands on.
    virtual void SetPosition(const wxPoint& pos);
    // Keeps the position, resizes, renews the shape; raises a shown frame.
    virtual void SetSize(const wxSize& size);
    using wxFrame::SetSize;
    virtual void Hide();
    // Renews the window shape from drawShape.
    virtual void setShape();
    // Paints the popup's visible part; every pixel left in KEY_CLR is cut away.
    virtual void drawShape(wxDC& dc, wxColour colour, wxPoint position, wxSize size) = 0;
    virtual void onOk();
    virtual void onCancel();
    bool handleEvent(wxEvent& event) override;
    bool Show(bool show = true) override;
    // Raises without asking for the keyboard focus.
    void Raise() override;

    // Shows the popup modally (the main window's input locked) until it hides.
    int showModal();
    // Centres on the window through SetPosition; nothing without a window.
    void centreOn(wxWindow* window);

    void enableAutoCloseOnMousemove(bool on = true);
    void disableAutoCloseOnMousemove() { enableAutoCloseOnMousemove(false); }
    bool isAutoCloseOnMousemove() const { return autoCloseOnMousemove; }
    void enableAutoCloseOnMouseclick(bool on = true);
    void disableAutoCloseOnMouseclick() { enableAutoCloseOnMouseclick(false); }
    bool isAutoCloseOnMouseclick() const { return autoCloseOnMouseclick; }
    void enableMoveable(bool on = true) { moveable = on; }
    void disableMoveable() { moveable = false; }
    bool isMoveable() const { return moveable; }

    int getResult() const { return result; }
    bool isDragging() const { return dragging; }
    wxPoint getLastPosition() const { return lastPosition; }
    wxSize getDialogSize() const { return dialogSize; }
    int getClosestDistance() const { return closestDistance; }

protected:
    void onMouseEvent(wxMouseEvent& event);

    wxEventLoopBase* modalLoop = nullptr;
    wxPoint lastPosition{0, 0};
    int closestDistance = -1;
    wxSize dialogSize;
    bool autoCloseOnMousemove = true;
    bool autoCloseOnMouseclick = true;
    bool moveable = true;
    int result = RESULT_NONE;
    bool dragging = false;
    wxPoint dragOffset{0, 0};

private:
    void endModalLoop();

    // Set while showModal runs; tells it the frame was destroyed inside its loop.
    bool* destroyedFlag = nullptr;
    bool constructing = false;

    wxDECLARE_EVENT_TABLE();
};
