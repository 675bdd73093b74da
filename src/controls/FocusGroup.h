// Watches the application's focus changes for a set of member windows and queues
// FOCUSGROUP_GET_FOCUS (focus entered the group), FOCUSGROUP_CHANGE_INNER_FOCUS (focus
// moved inside it) and FOCUSGROUP_LOST_FOCUS (focus left it) to a target handler, each
// a plain command event with the group's id. Focus on a member or any window inside it
// counts. Owned by whoever created it; destroying it stops the watching.
#pragma once

#include "core/GlobalEventCatcher.h"

#include <vector>
#include <wx/event.h>

wxDECLARE_EVENT(FOCUSGROUP_GET_FOCUS, wxCommandEvent);
wxDECLARE_EVENT(FOCUSGROUP_CHANGE_INNER_FOCUS, wxCommandEvent);
wxDECLARE_EVENT(FOCUSGROUP_LOST_FOCUS, wxCommandEvent);

class FocusGroup : public wxEvtHandler, public GlobalEventCatcher {
public:
    // Registers for focus events in front of the catchers already there.
    FocusGroup(wxEvtHandler* target, int id);
    ~FocusGroup() override;

    // No duplicate check.
    void add(wxWindow* window);
    wxWindow* getFocusedMember() const { return focusedMember; }

    // Always lets the focus event go on.
    bool handleEvent(wxEvent& event) override;

private:
    void post(wxEventType type);

    wxEvtHandler* target;
    int id;
    std::vector<wxWindow*> members;
    wxWindow* focusedMember = nullptr;
};
