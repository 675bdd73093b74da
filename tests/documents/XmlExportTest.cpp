// The transcript's XML export writes byte for byte what the toolkit's own XML handler
// writes, its paragraphs walked once instead of looked up one by one.
#include "documents/ZtRichTextXMLHandler.h"

#include <gtest/gtest.h>
#include <wx/mstream.h>
#include <wx/richtext/richtextbuffer.h>

#include <string>

namespace {

std::string saved(wxRichTextXMLHandler& handler, wxRichTextBuffer& buffer) {
  wxMemoryOutputStream out;
  EXPECT_TRUE(handler.SaveFile(&buffer, out));
  const wxStreamBuffer& bytes = *out.GetOutputStreamBuffer();
  return std::string(static_cast<const char*>(bytes.GetBufferStart()), out.GetSize());
}

}  // namespace

TEST(XmlExport, WritesWhatTheToolkitsHandlerWrites) {
  const struct {
    const char* what;
    const char* text;
  } cases[] = {
      {"an empty text", ""},
      {"one paragraph", "Anna: one"},
      {"styled paragraphs, an empty one and markup characters",
       "Anna: #00:00:01-0# <one> & \"two\"\nBob: zwei \xc3\xa4\n\nAnna: three"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    wxRichTextBuffer buffer;
    buffer.AddParagraphs(wxString::FromUTF8(c.text));
    if (buffer.GetOwnRange().GetEnd() > 12) {
      wxRichTextAttr bold;
      bold.SetFontWeight(wxFONTWEIGHT_BOLD);
      bold.SetTextColour(*wxRED);
      buffer.SetStyle(wxRichTextRange(0, 4), bold, wxRICHTEXT_SETSTYLE_NONE);
      wxRichTextAttr indented;
      indented.SetLeftIndent(60);
      buffer.SetStyle(wxRichTextRange(10, 12), indented, wxRICHTEXT_SETSTYLE_PARAGRAPHS_ONLY);
    }
    buffer.GetProperties().SetProperty("zt-note", "kept");
    wxRichTextXMLHandler toolkit;
    ZtRichTextXMLHandler own;
    EXPECT_EQ(saved(toolkit, buffer), saved(own, buffer));
  }
}
