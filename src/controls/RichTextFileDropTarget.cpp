/*
 * Takes files and text dropped on a rich-text editor. OnData has the toolkit fill the composite
 * data object, then deliver looks at which format arrived and either queues file events or passes
 * the text to the editor.
 */
#include "controls/RichTextFileDropTarget.h"

#include "controls/FileDropPanel.h"

#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextctrl.h>

RichTextFileDropTarget::RichTextFileDropTarget(wxRichTextCtrl* editor, wxWindow* fileWindow,
                                               int fileCommandId)
    : editor(editor),
      fileWindow(fileWindow),
      fileCommandId(fileCommandId),
      composite(new wxDataObjectComposite),
      fileData(new wxFileDataObject),
      textData(new wxRichTextBufferDataObject(new wxRichTextBuffer))
{
    // The editor's own format first: an internal drag offers only that one, a file
    // manager only the file list.
    composite->Add(textData, true);
    composite->Add(fileData);
    SetDataObject(composite);
}

RichTextFileDropTarget::~RichTextFileDropTarget() = default;

wxDragResult RichTextFileDropTarget::OnData(wxCoord x, wxCoord y, wxDragResult def)
{
    // This must come before deliver, which reads the composite that GetData fills.
    if (!GetData())
        return wxDragNone;
    return deliver(x, y, def);
}

wxDragResult RichTextFileDropTarget::deliver(wxCoord x, wxCoord y, wxDragResult def)
{
    // The parts keep what an earlier drop left in them, so only the received format tells which
    // one is current.
    const wxDataFormat format = composite->GetReceivedFormat();
    if (format == wxDataFormat(wxDF_FILENAME)) {
        FileDropPanel::postFileEvents(fileWindow, fileCommandId, fileData->GetFilenames());
        return def;
    }
    if (format == wxDataFormat(wxRichTextBufferDataObject::GetRichTextBufferFormatId())) {
        // The same hand-over the editor's own target makes.
        editor->OnDrop(x, y, def, textData);
        return def;
    }
    return wxDragNone;
}
