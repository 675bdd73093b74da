// The frameless top-level base of every dialog and popup: a painted frame that floats
// above its parent, closes itself by rules its owner switches on or off (pointer moving
// away, click outside, ancestor frame moved / resized / closed, containing view
// scrolled), can be dragged, stays inside the display's client area however it is
// placed or sized, can appear after a delay, and can run modally: `showModal` locks the
// main window's input (except for the dialog), runs a nested event loop until the dialog
// hides and returns the result code. While shown it is a global event catcher; its
// KeyNavable base moves the focus through its own order. Owned by its creator: popups
// are kept hidden for reuse, message dialogs destroyed after use.
#pragma once

#include "core/GlobalEventCatcher.h"
#include "controls/KeyNavable.h"

#include <vector>
#include <wx/frame.h>
#include <wx/region.h>
#include <wx/timer.h>

class wxEventLoopBase;
class wxPanel;

class ZtDialog : public wxFrame, public GlobalEventCatcher, public KeyNavable {
public:
    static constexpr int RESULT_NONE = -1;
    static constexpr int SHOW_TIMER_ID = 256;
    static constexpr int KEY_PANEL_ID = 515;
    // Margin around the dialog within which the pointer may wander off.
    static constexpr int MOUSE_MARGIN = 40;
    static const wxColour BACKGROUND_CLR;  // (234,230,233)
    static const wxColour BORDER_CLR;      // (210,210,210)

    // Created hidden at the toolkit's default position; `pos` is not applied (owners
    // place the dialog with SetPosition, centreOn or centreOnShow).
    ZtDialog(wxWindow* parent, wxPoint pos, wxSize size, bool resizeable = false, long style = 0);
    ~ZtDialog() override;

    // Called by Show before the frame changes visibility.
    virtual void hookShow(bool show);
    // The window under the pointer is one of ignoreListForAutoClose (exactly).
    virtual bool isMouseOnWindowToIgnore();
    virtual void createIcon();
    // Places the dialog, kept inside the client area of the display it lands on.
    virtual void SetPosition(const wxPoint& pos);
    // Initial size (minimum and size; -1 components take the best size).
    virtual void SetSize(const wxSize& size);
    using wxFrame::SetSize;
    // Hides the dialog; a running modal loop ends.
    virtual void Hide();
    virtual void onOk();
    virtual void onCancel();
    virtual void onPaint(wxPaintEvent& event);
    virtual void drawBG(wxDC& dc);
    virtual void onClose(wxCloseEvent& event);
    bool handleEvent(wxEvent& event) override;
    // Every way of hiding a modal dialog ends its loop, however the hiding is reached.
    bool Show(bool show = true) override;

    void delayedShow(int milliseconds, bool show);
    // Shows the dialog modally; the result of this run (-1 when none was set).
    int showModal();
    bool isModal() const { return modalLoop != nullptr; }

    void enableAutoCloseOnMousemove(bool on = true);
    void disableAutoCloseOnMousemove() { enableAutoCloseOnMousemove(false); }
    bool isAutoCloseOnMousemove() const { return autoCloseOnMousemove; }
    void enableAutoCloseOnMouseclick(bool on = true);
    void disableAutoCloseOnMouseclick() { enableAutoCloseOnMouseclick(false); }
    bool isAutoCloseOnMouseclick() const { return autoCloseOnMouseclick; }
    void setAutoCloseOnParentScroll(bool on) { autoCloseOnParentScroll = on; }
    void setAutoCloseOnParentMoveOrResize(bool on) { autoCloseOnParentMoveOrResize = on; }
    void addToIgnoreListForAutoClose(wxWindow* window) { ignoreListForAutoClose.push_back(window); }
    void enableMoveable(bool on = true) { moveable = on; }
    void disableMoveable() { moveable = false; }
    bool isMoveable() const { return moveable; }
    bool isResizeable() const { return resizeable; }
    void setBorder(bool on) { border = on; }

    void centreOn(wxWindow* window);
    // The earliest-shown open dialog whose screen rectangle holds the point; null if none.
    static ZtDialog* getDlgOnPos(wxPoint screenPoint);
    static const std::vector<ZtDialog*>& getOpenDialogs() { return openDialogs; }
    // A move or size event of an ancestor frame while the dialog is shown that changed the
    // frame's place or size since the dialog showed.
    bool isParentEventForClosing(wxEvent& event);

    int getResult() const { return result; }
    const wxRegion& getClickRegion() const { return clickRegion; }
    wxPoint getLastPosition() const { return lastPosition; }
    wxSize getDialogSize() const { return dialogSize; }
    int getClosestDistance() const { return closestDistance; }
    wxPanel* getKeyPanel() const { return keyPanel; }

    // Creates the focusable 1 x 1 key panel (id 515) so the frameless frame receives keys.
    void enableKeyEventsForLinux();

    // Centre on the parent at the next Show(true), then clear.
    bool centreOnShow = false;

protected:
    // Every geometry change reaches the frame here (SetPosition, Move, Centre, Fit,
    // sizers), so the clamping to the display cannot be bypassed.
    void DoSetSize(int x, int y, int width, int height, int sizeFlags) override;
    // After the window's size may have changed: renews clickRegion (and, in shaped
    // dialogs, the shape).
    virtual void onGeometryChanged();

    wxPoint clampToDisplay(wxPoint p, const wxSize& size);

    wxEventLoopBase* modalLoop = nullptr;
    wxPoint lastPosition{0, 0};
    std::vector<wxWindow*> ignoreListForAutoClose;
    wxColour borderClr;
    wxRegion clickRegion;
    int closestDistance = -1;
    bool pendingShow = false;
    wxSize dialogSize;
    wxTimer* showTimer = nullptr;
    bool autoCloseOnMousemove = true;
    bool autoCloseOnMouseclick = true;
    bool autoCloseOnParentScroll = false;
    bool autoCloseOnParentMoveOrResize = false;
    bool moveable = true;
    bool resizeable;
    int result = RESULT_NONE;
    bool dragging = false;
    wxPoint dragOffset{0, 0};
    bool border = true;

private:
    struct ModalRun;

    void onMouseEvent(wxMouseEvent& event);
    void onCaptureLost(wxMouseCaptureLostEvent& event);
    void onShowTimer(wxTimerEvent& event);
    void onSizeEvent(wxSizeEvent& event);
    void registerCatchers();
    void deregisterCatchers();
    void endModalLoop();
    static bool isEscapeForOpenDropDown(wxKeyEvent& event, wxWindow* window);
    static int onMapped(struct _GtkWidget* widget, union _GdkEvent* event, void* data);

    static std::vector<ZtDialog*> openDialogs;

    ModalRun* modalRun = nullptr;
    wxPanel* keyPanel = nullptr;
    // A position has been applied: later size changes keep the dialog on the display.
    bool placed = false;
    unsigned long mapHandler = 0;
    bool shownRequested = false;
    // The top-level window the dialog belongs to and its rectangle when the dialog showed:
    // the toolkit also sends it size events that change nothing (a window just shown
    // settling), which must not close a menu opened meanwhile.
    wxWindow* frameAtShow = nullptr;
    wxRect frameRectAtShow;

    wxDECLARE_EVENT_TABLE();
};
