// The toolkit's rich-text XML handler (name "XML", extension "xml", type 2), with its
// save-by-name routed through the same safe save as the program's own handlers, so a
// failed write never leaves a truncated transcript behind, and its paragraphs written in
// one walk (the toolkit's export looks each paragraph up by its index, from the first:
// a minute for a long transcript). Registered once by the transcript panel.
#pragma once

#include <wx/richtext/richtextxml.h>

class ZtRichTextXMLHandler : public wxRichTextXMLHandler {
  wxDECLARE_DYNAMIC_CLASS(ZtRichTextXMLHandler);

 public:
  ZtRichTextXMLHandler(const wxString& name = "XML", const wxString& extension = "xml",
                       int type = wxRICHTEXT_TYPE_XML)
      : wxRichTextXMLHandler(name, extension, type) {}

  bool SaveFile(wxRichTextBuffer* buffer, const wxString& filename) override;
  using wxRichTextXMLHandler::SaveFile;

 protected:
  // Writes what the toolkit's export writes: its frame around an empty copy of the
  // buffer, with the paragraphs exported one by one in between.
  bool DoSaveFile(wxRichTextBuffer* buffer, wxOutputStream& stream) override;
};
