// The rules that the frameless top-level popups (ZtDialog and the stand-alone ShapedDlg)
// share: keeping a window inside the display it lands on, and closing it once the
// pointer moves away. Free functions on the user-interface thread; they own nothing.
#pragma once

#include <wx/event.h>
#include <wx/gdicmn.h>

class GlobalEventCatcher;
class wxWindow;

namespace PopupRules {

// `p` moved so that a window of `size` placed there lies inside the client area of the
// display holding `p`; a point on no display is first pulled to non-negative coordinates
// and placed on the display holding `fallback`, or on the first display when that point is
// on none either.
wxPoint clampToDisplay(wxPoint p, const wxSize& size, const wxPoint& fallback);

// Distance from the pointer to the window's centre.
int pointerDistance(const wxWindow* window);

// For each pointer motion while the move-away rule is on. `closestDistance` is the
// nearest the pointer has come to the window's centre (-1: not measured yet) and is
// lowered here. True when the pointer is now farther than that and more than `margin`
// outside the window: the popup should close.
bool pointerMovedAway(const wxWindow* window, int& closestDistance, int margin);

// Registers the catcher (at the end of the list) for the type when `on`, else removes it.
void setCatcher(GlobalEventCatcher* catcher, wxEventType type, bool on);

}  // namespace PopupRules
