#include "editor/TextPanel.h"

#include "core/AppGlobals.h"
#include "core/PreferenceManager.h"
#include "documents/RichTextRTFHandler.h"
#include "documents/RichTextSRTHandler.h"
#include "documents/ZtRichTextPlainTextHandler.h"
#include "documents/ZtRichTextXMLHandler.h"

#include <wx/richtext/richtextbuffer.h>

std::vector<std::pair<std::string, std::string>> TextPanel::fileTypes;
wxString TextPanel::fileWildcard;

namespace {
std::string utf8(const wxString& text) { return std::string(text.utf8_str().data()); }
}  // namespace

void TextPanel::initHandler() {
  if (wxDynamicCast(wxRichTextBuffer::FindHandler("RTF"), wxRichTextRTFHandler)) return;
  fileTypes.clear();

  wxRichTextBuffer::RemoveHandler("Text");

  wxRichTextBuffer::InsertHandler(new wxRichTextRTFHandler("RTF", "rtf", 4));
  fileTypes.emplace_back("Rich Text Format ", "rtf");

  wxRichTextBuffer::AddHandler(new ZtRichTextPlainTextHandler("Text", "txt", 1));
  wxString plainText = languagePrefs ? languagePrefs->GetPref("SAVE_AS_PLAINTEXT") : wxString();
  if (plainText.IsEmpty()) plainText = "Plain text";
  fileTypes.emplace_back(utf8(plainText), "txt");

  wxRichTextBuffer::AddHandler(new wxRichTextSRTHandler("SRT", "srt", 6));
  fileTypes.emplace_back("SubRip Text", "srt");

  wxRichTextBuffer::AddHandler(new ZtRichTextXMLHandler("XML", "xml", 2));
  fileTypes.emplace_back("XML", "xml");

  fileWildcard.clear();
  for (const auto& type : fileTypes) {
    const wxString description = wxString::FromUTF8(type.first.c_str());
    const wxString extension = wxString::FromUTF8(type.second.c_str());
    fileWildcard << description << " (*." << extension << ")|*." << extension << "|";
  }
  fileWildcard.RemoveLast();
}
