// Drop target for the program's rich-text editors. The toolkit's rich-text control
// installs a target of its own that understands only its internal text drags, so a file
// dropped on an editor would be refused. This one accepts both: a file list is turned
// into one queued wxEVT_COMMAND_ENTER per file on a chosen window (as FileDropPanel
// does, so the main window opens files dropped on the transcript or memo like files
// dropped anywhere else), and a text drag is handed to the editor's own drop handling.
// Set on the editor with SetDropTarget, which then owns it.
#pragma once

#include <wx/dataobj.h>
#include <wx/dnd.h>

class wxRichTextCtrl;
class wxRichTextBufferDataObject;

class RichTextFileDropTarget : public wxDropTarget {
public:
    // Files go to `fileWindow`'s current event handler with `fileCommandId`.
    RichTextFileDropTarget(wxRichTextCtrl* editor, wxWindow* fileWindow, int fileCommandId);
    ~RichTextFileDropTarget() override;

    wxDragResult OnData(wxCoord x, wxCoord y, wxDragResult def) override;

    // Hands over what the composite data object received last (after GetData).
    wxDragResult deliver(wxCoord x, wxCoord y, wxDragResult def);

    // The composite's parts, for filling it outside a real drag.
    wxDataObjectComposite* getComposite() const { return composite; }
    wxFileDataObject* getFileData() const { return fileData; }
    wxRichTextBufferDataObject* getTextData() const { return textData; }

private:
    wxRichTextCtrl* editor;
    wxWindow* fileWindow;
    int fileCommandId;
    // Owned by the drop target (as its data object); the parts by the composite.
    wxDataObjectComposite* composite;
    wxFileDataObject* fileData;
    wxRichTextBufferDataObject* textData;
};
