#include "dialogs/MacPopup.h"

#include <wx/panel.h>

MacPopup::MacPopup(wxWindow* owner)
    : wxWindow(owner, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, wxASCII_STR(wxPanelNameStr)),
      owner(owner)
{
    SetWindowStyle(wxNO_BORDER);
}

MacPopup::~MacPopup() = default;

void MacPopup::Position(const wxPoint&, const wxSize&)
{
    // The window is a child of the owner, so it moves in the owner's client coordinates:
    // the owner's corner plus (1, 18), taken from the screen into those coordinates.
    const wxPoint target = owner->GetScreenPosition() + wxPoint(1, 18);
    Move(owner->ScreenToClient(target));
}
