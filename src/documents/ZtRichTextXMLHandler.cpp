#include "documents/ZtRichTextXMLHandler.h"

#include "documents/SafeFileSave.h"

wxIMPLEMENT_DYNAMIC_CLASS(ZtRichTextXMLHandler, wxRichTextXMLHandler);

bool ZtRichTextXMLHandler::SaveFile(wxRichTextBuffer* buffer, const wxString& filename) {
  return SafeFileSave::write(filename,
                             [&](wxOutputStream& stream) { return DoSaveFile(buffer, stream); });
}
