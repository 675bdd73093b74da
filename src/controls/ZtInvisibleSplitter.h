// Lets the user resize neighbouring panes by dragging the border between them, without
// any sash or splitter window on screen. It is told which windows lie on each side of one
// common border (first side: left or top; second side: right or bottom) and which sizers
// lay them out; it watches the mouse of the whole application through the global event
// manager, shows a resize cursor (through CursorManager, holding its lock) while the
// pointer is in a narrow zone around the border, and during a left-button drag gives the
// windows new sizes and minimum sizes and lets the sizers lay them out again: with every
// handled motion step (live resizing) or at the release, a preview bar marking the border
// meanwhile. Each side stops at its minimum; a collapsible side snaps to 0 and is hidden
// from the end of that drag until a drag gives it a size again (its sizer items then
// reserve its space, so the hidden pane still marks the border).
//
// Not a native window: it has no parent and nothing on screen. Owned by its creator (the
// main window keeps its three for its whole life). It listens to the size events of the
// registered windows' parents and to the windows' own destruction, which takes a window
// out of the splitter; the toolkit drops those connections when the splitter (as their
// receiver) is destroyed.
// User-interface thread only.
#pragma once

#include "core/GlobalEventCatcher.h"
#include "controls/SplitterPreviewBar.h"

#include <map>
#include <set>
#include <vector>
#include <wx/gdicmn.h>
#include <wx/sizer.h>
#include <wx/weakref.h>
#include <wx/window.h>

class ZtInvisibleSplitter : public wxWindow, public GlobalEventCatcher {
public:
    using SizeMap = std::map<wxWindow*, wxSize>;

    // wxVERTICAL: a vertical border, widths change; wxHORIZONTAL: a horizontal border,
    // heights change.
    ZtInvisibleSplitter(wxOrientation orientation, bool liveResize);
    ~ZtInvisibleSplitter() override;

    // Whether one of the program's dialogs covers a screen point: a splitter never acts
    // under one. The dialog layer installs the probe when it builds its first dialog;
    // before that no dialog exists.
    using DialogProbe = bool (*)(const wxPoint& screenPoint);
    static void setDialogProbe(DialogProbe probe) { dialogProbe = probe; }

    // With border, the window's far edge (near edge on the second side) marks the border
    // for isInside(bool). Each call also connects the size events of the window's parent.
    void addLeft(wxWindow* w, bool border);
    void addTop(wxWindow* w, bool border) { addLeft(w, border); }
    void addRight(wxWindow* w, bool border);
    void addBottom(wxWindow* w, bool border) { addRight(w, border); }
    void addWindow(wxWindow* w, bool first, bool border);
    void addSizer(wxSizer* sizer);

    std::vector<wxWindow*> getLefts() const { return lefts; }
    std::vector<wxWindow*> getTops() const { return lefts; }
    std::vector<wxWindow*> getRights() const { return rights; }
    std::vector<wxWindow*> getBottoms() const { return rights; }
    std::set<wxSizer*> getSizers() const { return sizers; }

    void setLeftMinSize(int size, bool collapsible);
    void setTopMinSize(int size, bool collapsible) { setLeftMinSize(size, collapsible); }
    void setRightMinSize(int size, bool collapsible);
    void setBottomMinSize(int size, bool collapsible) { setRightMinSize(size, collapsible); }
    void setSensitivity(int pixels);
    void setLeftSensitivity(int pixels) { leftSensitivity = pixels; }
    void setTopSensitivity(int pixels) { leftSensitivity = pixels; }
    void setRightSensitivity(int pixels) { rightSensitivity = pixels; }
    void setBottomSensitivity(int pixels) { rightSensitivity = pixels; }
    void setTriggerDirection(wxDirection direction) { triggerDirection = direction; }
    void setTriggerAfter(int pixels) { triggerAfter = pixels; }
    void setAllowedDirection(wxDirection direction) { allowedDirection = direction; }
    void setResetAfterDragging(bool reset) { resetAfterDragging = reset; }

    wxDirection getTriggerDirection() const { return triggerDirection; }
    bool isDragging() const { return dragging; }
    bool isEnabled() const { return enabled; }

    // The hot-zone test at the pointer: false over a program dialog or popup; otherwise
    // the pointer lies between (far edge of the first first-side window covering it
    // along the border) - 1 - leftSensitivity and (near edge of the first such
    // second-side window) + rightSensitivity.
    bool isInside();
    // The pointer lies within w's extent along the border and within the sensitivities
    // around its near edge (atStart) or far edge.
    bool isInside(wxWindow* w, bool atStart);
    // Some fully visible border window of the side passes the test above.
    bool isInside(bool firstSide);

    // d0 below is startPoint minus p on the drag axis (positive towards the first side).
    bool isAllowed(wxPoint p);
    // Whether the pointer has gone triggerAfter pixels in triggerDirection; notifies
    // nobody, and dragging never asks it.
    bool checkTriggerAndNotify(wxPoint p);
    // Only every second pixel of movement is handled: d0 is even.
    bool willBeHandled(wxPoint p);

    // On: the drag starts at the pointer's position now.
    void setDragging(bool on);
    // New sizes for the pointer at p: applied at once, or only shown by the preview bar.
    void updateSizes(wxPoint p, bool apply);
    // Sizes (a -1 component keeps that dimension), then minimum sizes, then a layout of
    // every sizer and a repaint of every registered window.
    void setSizesAndRefresh(const SizeMap& sizes, const SizeMap& minSizes);
    // Takes the preview bar off the screen, if it is shown.
    void restoreLastBarBG();
    void updateCursor();

    void setEnabled(bool on);
    void connectComponents();
    void disconnectComponents();

    bool handleEvent(wxEvent& event) override;
    // A parent that shrank below its sizer's minimum takes the space from the registered
    // windows, second side first, down to the sides' minimum sizes.
    void onParentSizeEvent(wxSizeEvent& event);

    // The screen rectangle of the preview bar shown last (empty before the first), and
    // whether the bar is on the screen now.
    wxRect getLastBarRect() const { return lastBarRect; }
    bool isPreviewBarShown() const;
    SplitterPreviewBar* getPreviewBar() const { return previewBar.get(); }

private:
    static DialogProbe dialogProbe;

    bool vertical() const { return orientation == wxVERTICAL; }
    // Components on the drag axis (x for a vertical border) and across it (along the
    // border).
    int axis(const wxPoint& p) const { return vertical() ? p.x : p.y; }
    int axis(const wxSize& s) const { return vertical() ? s.x : s.y; }
    int cross(const wxPoint& p) const { return vertical() ? p.y : p.x; }
    int cross(const wxSize& s) const { return vertical() ? s.y : s.x; }
    wxSize onAxis(int value) const { return vertical() ? wxSize(value, -1) : wxSize(-1, value); }
    // w's screen extent along the border, both ends included, contains `m`.
    bool coversAlongBorder(wxWindow* w, int m) const;
    // Every distinct window of lefts, then of rights.
    std::vector<wxWindow*> distinctWindows() const;
    int startSizeOf(wxWindow* w);
    // The hot-zone test for a pointer at `screen`.
    bool isInsideAt(const wxPoint& screen);
    void startDragging(const wxPoint& start);
    void hideCollapsedPanes();
    // The pointer's screen position and left button as the mouse event carries them
    // (the live pointer for any other event).
    static wxPoint pointerAt(const wxEvent& event);
    static bool leftDownAt(const wxEvent& event);
    void showResizeCursor();
    void connectParent(wxWindow* w);
    void watchDestruction(wxWindow* w);
    void onWindowDestroyed(wxWindowDestroyEvent& event);

    bool enabled = true;
    bool dragging = false;
    bool resetAfterDragging = false;
    bool cursorSet = false;
    wxOrientation orientation;
    wxDirection triggerDirection = wxALL;
    int triggerAfter = 5;
    int leftSensitivity = 10;
    int rightSensitivity = 10;
    int leftMinSize = 0;
    bool leftCollapsible = false;
    int rightMinSize = 10;
    bool rightCollapsible = false;
    wxDirection allowedDirection = wxALL;
    bool liveResize;
    std::vector<wxWindow*> leftBorders;
    std::vector<wxWindow*> lefts;
    std::vector<wxWindow*> rightBorders;
    std::vector<wxWindow*> rights;
    std::set<wxSizer*> sizers;
    wxPoint startPoint{-1, -1};
    SizeMap startSizes;
    SizeMap startMinSizes;
    bool mouseInside = false;
    bool shrinking = false;  // onParentSizeEvent is laying out the parent's container
    std::set<wxWindow*> hiddenByCollapse;  // collapsed panes this splitter hid
    wxRect lastBarRect{0, 0, 0, 0};
    wxWeakRef<SplitterPreviewBar> previewBar;
};
