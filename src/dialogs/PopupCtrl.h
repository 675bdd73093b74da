// The list window of a DropDownCtrl: a frameless ZtDialog holding a ScrollPanel whose
// content panel (id 105) the drop-down paints its rows on and handles the mouse over. The
// popup forwards keys that reach it to the drop-down, clears the drop-down's hover mark
// when the pointer leaves it, and puts the drop-down's selection back into its field
// whenever it hides. It never takes the keyboard focus (typing stays in the drop-down's
// field). Created, shown, hidden and destroyed by the DropDownCtrl that is its parent.
#pragma once

#include "dialogs/ZtDialog.h"

class DropDownCtrl;
class ScrollPanel;

class PopupCtrl : public ZtDialog {
public:
    static constexpr int CONTENT_PANEL_ID = 105;
    static constexpr int SCROLL_BAR_ID = 100;

    // `parent` is the DropDownCtrl the popup belongs to.
    PopupCtrl(wxWindow* parent, int id, wxPoint pos, wxSize size);
    ~PopupCtrl() override;

    // Hiding first puts the drop-down's selection back into its field.
    bool Show(bool show = true) override;
    // Raises without asking for the keyboard focus.
    void Raise() override;

    ScrollPanel* getScrollPanel() const { return scrollPanel; }
    wxPanel* getContentPanel() const;
    wxPanel* getPanel() const { return panel; }
    DropDownCtrl* getDropDown() const { return dropDown; }
    // The drop-down is going away: the popup stops calling it.
    void detachOwner() { dropDown = nullptr; }

    // Hands the key to the drop-down as if it had been pressed in its field.
    void onKey(wxKeyEvent& event);
    // Types the character into the drop-down's field; editing and control keys (which
    // arrive through onKey) are dropped.
    void onChar(wxKeyEvent& event);
    void onLeave(wxMouseEvent& event);

    // Whether onChar drops the key instead of typing it.
    static bool isIgnoredCharKey(int unicodeKey, int keyCode);

private:
    wxPanel* panel = nullptr;
    ScrollPanel* scrollPanel = nullptr;
    DropDownCtrl* dropDown = nullptr;

    wxDECLARE_ABSTRACT_CLASS(PopupCtrl);
    wxDECLARE_EVENT_TABLE();
};
