// An explicit keyboard focus order: the windows that Tab and the arrow keys step
// through, wrapping at both ends and skipping what cannot take the focus. A ZtTextCtrl
// is stored as its inner native field, the window that really takes the focus. Orders
// are combined by copying window pointers. Owned by a KeyNavable or by a dialog; the
// windows are not owned: the order holds weak references, so a window destroyed without
// leaving the order (rows of the autotext and speaker lists come and go at run time)
// simply drops out of it.
#pragma once

#include <vector>
#include <wx/weakref.h>
#include <wx/window.h>

class TabOrder {
public:
    enum TabOrderSwitchMode { SWITCH_NEXT = 0, SWITCH_PREVIOUS = 1 };

    TabOrder() = default;

    // Appends the window (a ZtTextCtrl as its field); null is ignored.
    void addWindow(wxWindow* window);
    // Removes every occurrence (a ZtTextCtrl as its field).
    void removeWindow(wxWindow* window);
    // Appends copies of the other order's windows.
    void addTabOrder(TabOrder* other);
    // Inserts copies in front of the first occurrence of `before` (at the end without one).
    void addTabOrder(TabOrder* other, wxWindow* before);
    // Removes every occurrence of each window of the other order.
    void removeTabOrder(TabOrder* other);

    bool isEmpty() const;
    bool contains(wxWindow* window) const;
    // The live windows, first to last.
    std::vector<wxWindow*> getWindows() const;

    // Focuses the first window; nothing for an empty order.
    void setFocus();
    // Every ancestor of the window (not the window itself) is shown and enabled.
    static bool areParentsShownAndEnabled(wxWindow* window);
    // Whether the window may receive the focus from a step of the order.
    static bool canTakeFocus(wxWindow* window);
    // Moves the focus one step from the focused window and scrolls the new one into
    // view; returns it, or null when the focused window is not in the order.
    wxWindow* switchFocus(TabOrderSwitchMode mode);

private:
    static wxWindow* focusWindowOf(wxWindow* window);
    // Forgets the entries whose window has been destroyed.
    void dropDead();

    std::vector<wxWeakRef<wxWindow>> windows;
};
