#include "documents/ZtRichTextXMLHandler.h"

#include "documents/SafeFileSave.h"

#include <wx/mstream.h>

#include <string>

wxIMPLEMENT_DYNAMIC_CLASS(ZtRichTextXMLHandler, wxRichTextXMLHandler);

bool ZtRichTextXMLHandler::SaveFile(wxRichTextBuffer* buffer, const wxString& filename) {
  return SafeFileSave::write(filename,
                             [&](wxOutputStream& stream) { return DoSaveFile(buffer, stream); });
}

bool ZtRichTextXMLHandler::DoSaveFile(wxRichTextBuffer* buffer, wxOutputStream& stream) {
  // A style sheet is written between the frame's parts; the toolkit writes those itself.
  if (!buffer || buffer->GetStyleSheet()) return wxRichTextXMLHandler::DoSaveFile(buffer, stream);
  wxRichTextBuffer frame;
  frame.DeleteChildren();
  frame.SetAttributes(buffer->GetAttributes());
  frame.wxRichTextObject::SetProperties(buffer->GetProperties());
  frame.SetPartialParagraph(buffer->GetPartialParagraph());
  wxMemoryOutputStream framed;
  if (!wxRichTextXMLHandler::DoSaveFile(&frame, framed)) return false;
  const wxStreamBuffer& bytes = *framed.GetOutputStreamBuffer();
  const char* data = static_cast<const char*>(bytes.GetBufferStart());
  const std::string text(data, framed.GetSize());
  // The box closes on a line of its own: the paragraphs go before that line.
  const size_t close = text.rfind("</paragraphlayout>");
  const size_t split = close == std::string::npos ? close : text.rfind('\n', close);
  if (split == std::string::npos) return wxRichTextXMLHandler::DoSaveFile(buffer, stream);
  stream.Write(text.data(), split);
  // The box is written at level 1, its paragraphs one deeper.
  constexpr int PARAGRAPH_LEVEL = 2;
  for (wxRichTextObject* child : buffer->GetChildren())
    if (!child->ExportXML(stream, PARAGRAPH_LEVEL, this)) return false;
  stream.Write(text.data() + split, text.size() - split);
  return stream.IsOk();
}
