// Drop target that turns files dropped from the desktop onto a window into ordinary
// queued command events, one wxEVT_COMMAND_ENTER per file with the file's path as its
// string, so the receiving window handles a drop like any other command and the
// drag-and-drop callback returns at once. Set on its window with SetDropTarget, which
// then owns it (the main window installs one with id 167).
#pragma once

#include <wx/dnd.h>
#include <wx/window.h>

class FileDropPanel : public wxFileDropTarget {
public:
    FileDropPanel(wxWindow* window, int id);
    ~FileDropPanel() override;

    // Queues one event per file, in the order given; always accepts the drop. The drop
    // position is not used.
    bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& filenames) override;

    // Queues the events of a drop on `window`'s current event handler (a handler pushed
    // onto the window receives them first).
    static void postFileEvents(wxWindow* window, int id, const wxArrayString& filenames);

    int getCommandId() const { return commandId; }
    wxWindow* getTargetWindow() const { return targetWindow; }

private:
    int commandId;
    wxWindow* targetWindow;
};
