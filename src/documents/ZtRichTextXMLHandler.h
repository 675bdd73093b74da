// The rich-text XML transcript handler (name "XML", extension "xml", type 2): the
// toolkit's XML format, with the memo as a "<memo>" element holding the memo's own
// "<paragraphlayout>" ahead of the transcript's (a reader that knows only the toolkit's
// format shows it at the top, as it does the memo block of the other formats). Files
// without it, such as the toolkit alone writes, load as before and leave the memo as it
// was. A save that XML 1.0 could not carry (a control character in a font name) fails
// and writes nothing; a file that does not parse fails to load with the parser's line
// kept for the notice. Saves by name go through the safe save. The paragraphs are
// written in one walk (the toolkit's export looks each paragraph up by its index, from
// the first: a minute for a long transcript), the plain ones by `XmlParagraphWriter`.
// Registered once by the transcript panel; user-interface thread only.
#pragma once

#include "documents/XmlCharacters.h"

#include <string>
#include <wx/richtext/richtextxml.h>

class wxXmlNode;

class ZtRichTextXMLHandler : public wxRichTextXMLHandler {
  wxDECLARE_DYNAMIC_CLASS(ZtRichTextXMLHandler);

 public:
  ZtRichTextXMLHandler(const wxString& name = "XML", const wxString& extension = "xml",
                       int type = wxRICHTEXT_TYPE_XML)
      : wxRichTextXMLHandler(name, extension, type) {}

  bool SaveFile(wxRichTextBuffer* buffer, const wxString& filename) override;
  using wxRichTextXMLHandler::SaveFile;

  // Why the last load failed, when the file did not parse (found is false otherwise).
  const XmlCharacters::ParseProblem& lastParseProblem() const { return parseProblem; }

 protected:
  bool DoLoadFile(wxRichTextBuffer* buffer, wxInputStream& stream) override;
  bool DoSaveFile(wxRichTextBuffer* buffer, wxOutputStream& stream) override;

 private:
  // Appends what the toolkit's export writes for `buffer`: its frame around an empty
  // copy of the buffer, with the paragraphs written one by one in between.
  bool exportDocument(wxRichTextBuffer* buffer, std::string& document);
  // Imports the element children of `node` (except the version) into `buffer`, as the
  // toolkit's load does with the children of the root.
  void importChildren(wxRichTextBuffer* buffer, wxXmlNode* node);
  // Whether loose text in the file became runs outside any paragraph.
  static bool holdsTextOutsideParagraphs(const wxRichTextBuffer& buffer);

  XmlCharacters::ParseProblem parseProblem;
};
