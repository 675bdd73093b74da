// A plain borderless child window that places itself just below the top-left corner of
// the window it was made for (its owner and parent) and hands out a panel that its
// creator may set up. Destroyed with its owner.
#pragma once

#include <wx/window.h>

class wxPanel;

class MacPopup : public wxWindow {
public:
    explicit MacPopup(wxWindow* owner);
    ~MacPopup() override;

    // Both arguments are ignored: the window goes, keeping its size, 1 pixel right of
    // and 18 pixels below the owner's top-left corner.
    virtual void Position(const wxPoint& point, const wxSize& size);
    wxPanel* getPanel() const { return panel; }
    wxWindow* getOwner() const { return owner; }

protected:
    wxWindow* owner;
    wxPanel* panel = nullptr;
};
