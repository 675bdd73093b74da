#include "documents/ZtRichTextXMLHandler.h"

#include "documents/LoadProgress.h"
#include "documents/RtfDocumentReader.h"
#include "documents/SafeFileSave.h"
#include "documents/TranscriptMemo.h"
#include "documents/XmlParagraphWriter.h"

#include <algorithm>
#include <string>
#include <wx/mstream.h>
#include <wx/xml/xml.h>

wxIMPLEMENT_DYNAMIC_CLASS(ZtRichTextXMLHandler, wxRichTextXMLHandler);

namespace {
const char* const MEMO_ELEMENT = "memo";

// The end of the root's start tag in a document the toolkit wrote ("<richtext ...>").
size_t afterRootStart(const std::string& document) {
  const size_t root = document.find("<richtext");
  if (root == std::string::npos) return std::string::npos;
  const size_t close = document.find('>', root);
  return close == std::string::npos ? std::string::npos : close + 1;
}
}  // namespace

bool ZtRichTextXMLHandler::SaveFile(wxRichTextBuffer* buffer, const wxString& filename) {
  return SafeFileSave::write(filename,
                             [&](wxOutputStream& stream) { return DoSaveFile(buffer, stream); });
}

namespace {
void appendStream(std::string& document, const wxMemoryOutputStream& out) {
  const wxStreamBuffer& bytes = *out.GetOutputStreamBuffer();
  document.append(static_cast<const char*>(bytes.GetBufferStart()), out.GetSize());
}
}  // namespace

bool ZtRichTextXMLHandler::exportDocument(wxRichTextBuffer* buffer, std::string& document) {
  const auto savedByToolkit = [&] {
    wxMemoryOutputStream whole;
    if (!wxRichTextXMLHandler::DoSaveFile(buffer, whole)) return false;
    appendStream(document, whole);
    return true;
  };
  // A style sheet is written between the frame's parts; the toolkit writes those itself.
  if (!buffer || buffer->GetStyleSheet()) return savedByToolkit();
  wxRichTextBuffer frame;
  frame.DeleteChildren();
  frame.SetAttributes(buffer->GetAttributes());
  frame.wxRichTextObject::SetProperties(buffer->GetProperties());
  frame.SetPartialParagraph(buffer->GetPartialParagraph());
  wxMemoryOutputStream framed;
  if (!wxRichTextXMLHandler::DoSaveFile(&frame, framed)) return false;
  std::string text;
  appendStream(text, framed);
  // The box closes on a line of its own: the paragraphs go before that line.
  const size_t close = text.rfind("</paragraphlayout>");
  const size_t split = close == std::string::npos ? close : text.rfind('\n', close);
  if (split == std::string::npos) return savedByToolkit();
  document.reserve(document.size() + text.size() + 128 * buffer->GetChildCount());
  document.append(text, 0, split);
  // The box is written at level 1, its paragraphs one deeper.
  constexpr int PARAGRAPH_LEVEL = 2;
  XmlParagraphWriter writer;
  const size_t paragraphs = buffer->GetChildCount();
  size_t written = 0;
  for (wxRichTextObject* child : buffer->GetChildren()) {
    // The paragraphs are four fifths of the work; the memo, written after the
    // transcript, reports nothing more.
    LoadProgress::report(800 * written++ / paragraphs, 1000);
    if (writer.append(document, child, PARAGRAPH_LEVEL)) continue;
    wxMemoryOutputStream other;
    if (!child->ExportXML(other, PARAGRAPH_LEVEL, this)) return false;
    appendStream(document, other);
  }
  document.append(text, split, std::string::npos);
  return true;
}

bool ZtRichTextXMLHandler::DoSaveFile(wxRichTextBuffer* buffer, wxOutputStream& stream) {
  if (!buffer || !stream.IsOk()) return false;
  std::string document;
  if (!exportDocument(buffer, document)) return false;
  if (TranscriptMemo::hasText()) {
    std::string memo;
    if (!exportDocument(TranscriptMemo::buffer(), memo)) return false;
    const size_t insertAt = afterRootStart(document);
    const size_t memoStart = afterRootStart(memo);
    const size_t memoEnd = memo.rfind("</richtext>");
    if (insertAt == std::string::npos || memoStart == std::string::npos ||
        memoEnd == std::string::npos || memoEnd < memoStart)
      return false;
    document.insert(insertAt, "\n  <memo>" + memo.substr(memoStart, memoEnd - memoStart) +
                                  "  </memo>");
  }
  LoadProgress::report(850, 1000);
  // The toolkit writes the text's control characters as symbols, but takes attribute
  // values (a font name read from an RTF file) as they are. A long document is checked
  // in pieces, each reported.
  constexpr size_t PIECE = 2 << 20;
  for (size_t from = 0; from < document.size();) {
    const size_t to = std::min(document.size(), document.find('<', from + PIECE));
    if (const wxUint32 refused = XmlCharacters::firstCharacterNotCarried(document, from, to)) {
      SafeFileSave::FailureWatch::noteRefusal("ERROR_SAVE_XML_CHARACTER", refused);
      return false;
    }
    LoadProgress::report(850 + 100 * to / document.size(), 1000);  // to 950
    from = to;
  }
  return LoadProgress::writeReported(stream, document, 950);
}

bool ZtRichTextXMLHandler::holdsTextOutsideParagraphs(const wxRichTextBuffer& buffer) {
  for (const wxRichTextObject* child : buffer.GetChildren())
    if (!child->IsKindOf(wxCLASSINFO(wxRichTextCompositeObject))) return true;
  return false;
}

void ZtRichTextXMLHandler::importChildren(wxRichTextBuffer* buffer, wxXmlNode* node) {
  for (wxXmlNode* child = node->GetChildren(); child; child = child->GetNext())
    if (child->GetType() == wxXML_ELEMENT_NODE && child->GetName() != "richtext-version")
      ImportXML(buffer, buffer, child);
}

bool ZtRichTextXMLHandler::DoLoadFile(wxRichTextBuffer* buffer, wxInputStream& stream) {
  parseProblem = XmlCharacters::ParseProblem();
  if (!buffer) return false;
  std::string bytes;
  if (!RtfDocumentReader::readAll(stream, bytes)) return false;

  wxXmlDocument document;
  wxMemoryInputStream in(bytes.data(), bytes.size());
  const bool parsed = document.Load(in, "UTF-8");
  wxXmlNode* root = parsed ? document.GetRoot() : nullptr;
  if (!root || root->GetType() != wxXML_ELEMENT_NODE || root->GetName() != "richtext") {
    parseProblem = XmlCharacters::findParseProblem(bytes);
    if (!parseProblem.found) {
      // Well-formed, but no rich-text document.
      parseProblem.found = true;
      parseProblem.line = root ? root->GetLineNumber() : 1;
      parseProblem.reason = root ? "<" + root->GetName() + "> instead of <richtext>" : "no root";
    }
    return false;
  }

  wxXmlNode* memo = nullptr;
  for (wxXmlNode* child = root->GetChildren(); child && !memo; child = child->GetNext())
    if (child->GetType() == wxXML_ELEMENT_NODE && child->GetName() == MEMO_ELEMENT) memo = child;
  if (memo) root->RemoveChild(memo);

  GetHelper().SetFlags(GetFlags());
  buffer->ResetAndClearCommands();
  buffer->Clear();
  importChildren(buffer, root);
  buffer->UpdateRanges();
  // Loose text between the paragraphs (a file edited by hand) becomes a run outside any
  // paragraph, which no transcript format can write back: no transcript of ours. The
  // memo is tried on a buffer of its own first, so that a refusal keeps the one typed.
  wxRichTextBuffer memoTried;
  if (memo) importChildren(&memoTried, memo);
  const wxXmlNode* loose = holdsTextOutsideParagraphs(*buffer)            ? root
                           : memo && holdsTextOutsideParagraphs(memoTried) ? memo
                                                                            : nullptr;
  if (loose) {
    buffer->Clear();
    parseProblem.found = true;
    parseProblem.line = loose->GetLineNumber();
    parseProblem.reason = "text outside a paragraph";
    if (memo) delete memo;
    return false;
  }

  if (memo) {
    if (wxRichTextBuffer* memoBuffer = TranscriptMemo::buffer()) {
      memoBuffer->ResetAndClearCommands();
      memoBuffer->Clear();
      importChildren(memoBuffer, memo);
      memoBuffer->UpdateRanges();
      TranscriptMemo::contentReplaced();
    }
    delete memo;
  }
  return true;
}
