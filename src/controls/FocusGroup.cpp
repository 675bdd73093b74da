/*
 * Derives group-wide focus notices from single focus events: the window gaining the focus is
 * matched against the members, and the result is compared with the member remembered from the
 * event before. Only focus gains are watched, so leaving the group shows when a window outside it
 * gets the focus.
 */
#include "controls/FocusGroup.h"

#include "core/GlobalEventManager.h"
#include "controls/GuiUtils.h"

#include <wx/window.h>

wxDEFINE_EVENT(FOCUSGROUP_GET_FOCUS, wxCommandEvent);
wxDEFINE_EVENT(FOCUSGROUP_CHANGE_INNER_FOCUS, wxCommandEvent);
wxDEFINE_EVENT(FOCUSGROUP_LOST_FOCUS, wxCommandEvent);

FocusGroup::FocusGroup(wxEvtHandler* target, int id) : target(target), id(id)
{
    GlobalEventManager::registerCatcher(this, wxEVT_SET_FOCUS, true);
}

FocusGroup::~FocusGroup()
{
    GlobalEventManager::deregisterCatcher(this, wxEVT_SET_FOCUS);
}

void FocusGroup::add(wxWindow* window)
{
    members.push_back(window);
}

void FocusGroup::post(wxEventType type)
{
    if (target)
        target->AddPendingEvent(wxCommandEvent(type, id));
}

bool FocusGroup::handleEvent(wxEvent& event)
{
    if (event.GetEventType() != wxEVT_SET_FOCUS)
        return true;
    wxWindow* const previous = focusedMember;
    wxWindow* focused = wxDynamicCast(event.GetEventObject(), wxWindow);
    wxWindow* inside = nullptr;
    // There is no early exit: where members nest, the last one added that contains the focus wins.
    for (wxWindow* member : members)
        if (GuiUtils::isChildOf(member, focused))
            inside = member;
    if (inside) {
        focusedMember = inside;
        // Also posted when the focus moves between two windows inside the same member, since the
        // members are not compared.
        post(previous ? FOCUSGROUP_CHANGE_INNER_FOCUS : FOCUSGROUP_GET_FOCUS);
    } else {
        focusedMember = nullptr;
        if (previous)
            post(FOCUSGROUP_LOST_FOCUS);
    }
    event.Skip();
    return true;
}
