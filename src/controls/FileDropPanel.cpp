/*
 * Turns a drop into one queued command event per file; the queuing sits in a static function, so
 * it can also be used without a drop target.
 */
#include "controls/FileDropPanel.h"

FileDropPanel::FileDropPanel(wxWindow* window, int id) : commandId(id), targetWindow(window) {}

FileDropPanel::~FileDropPanel() = default;

bool FileDropPanel::OnDropFiles(wxCoord, wxCoord, const wxArrayString& filenames)
{
    postFileEvents(targetWindow, commandId, filenames);
    return true;
}

void FileDropPanel::postFileEvents(wxWindow* window, int id, const wxArrayString& filenames)
{
    for (const wxString& name : filenames) {
        wxCommandEvent event(wxEVT_COMMAND_ENTER, id);
        event.SetString(name);
        // AddPendingEvent queues a copy, so the local event may end with each round.
        window->GetEventHandler()->AddPendingEvent(event);
    }
}
