/*
 * Places popups and judges pointer movement in screen coordinates, keeping no state: the caller
 * holds the nearest distance that pointerMovedAway updates and supplies the fallback point for
 * clampToDisplay.
 */
#include "dialogs/PopupRules.h"

#include "core/GlobalEventManager.h"
#include "controls/GuiUtils.h"

#include <algorithm>
#include <wx/display.h>
#include <wx/utils.h>
#include <wx/window.h>

namespace PopupRules {

wxPoint clampToDisplay(wxPoint p, const wxSize& size, const wxPoint& fallback)
{
    int index = wxDisplay::GetFromPoint(p);
    if (index == wxNOT_FOUND) {
        index = wxDisplay::GetFromPoint(fallback);
        p.x = std::max(p.x, 0);
        p.y = std::max(p.y, 0);
    }
    // Neither point on a display: the first one.
    if (index == wxNOT_FOUND)
        index = 0;
    const wxRect area = wxDisplay(static_cast<unsigned>(index)).GetClientArea();
    if (p.x < area.x)
        p.x = area.x;
    if (p.y < area.y)
        p.y = area.y;
    // Right and bottom are checked last, so they win for a window larger than the area. In an area
    // of 1920 by 1080 at (0, 0), a 400 by 300 window asked for at (1700, 900) lands at (1519,
    // 779).
    if (p.x + size.x >= area.x + area.width)
        p.x = area.x + area.width - 1 - size.x;
    if (p.y + size.y >= area.y + area.height)
        p.y = area.y + area.height - 1 - size.y;
    return p;
}

int pointerDistance(const wxWindow* window)
{
    const wxPoint origin = window->GetScreenPosition();
    const wxSize size = window->GetSize();
    return GuiUtils::getDistance(wxPoint(origin.x + size.x / 2, origin.y + size.y / 2),
                                 wxGetMousePosition());
}

bool pointerMovedAway(const wxWindow* window, int& closestDistance, int margin)
{
    const int d = pointerDistance(window);
    // The first measurement and each new minimum only lower the mark. Closing needs a retreat from
    // it, so a popup that opens far from the pointer stays while the pointer approaches.
    if (closestDistance < 0 || d < closestDistance) {
        closestDistance = d;
        return false;
    }
    if (d == closestDistance)
        return false;
    const wxPoint mouse = wxGetMousePosition();
    const wxPoint origin = window->GetScreenPosition();
    const wxSize size = window->GetSize();
    return mouse.x < origin.x - margin || mouse.x > origin.x + size.x + margin ||
           mouse.y < origin.y - margin || mouse.y > origin.y + size.y + margin;
}

void setCatcher(GlobalEventCatcher* catcher, wxEventType type, bool on)
{
    if (on)
        GlobalEventManager::registerCatcher(catcher, type, false);
    else
        GlobalEventManager::deregisterCatcher(catcher, type);
}

}  // namespace PopupRules
