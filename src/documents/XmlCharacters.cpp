/*
 * Walks UTF-8 bytes in one pass for a character XML 1.0 cannot carry, and separately runs expat to
 * learn where a document stops parsing. In the walk, plain ASCII is tested directly, a numeric
 * reference is turned into its value, and other input is measured by utf8_sequence_length and then
 * decoded. The decoded values meet the same test, isXmlCharacter. No state outlives a call.
 */
#include "documents/XmlCharacters.h"

#include <algorithm>

#include "core/TextConversionsUtf8.h"

#include <expat.h>

namespace XmlCharacters {

namespace {
wxUint32 decodeSequence(const unsigned char* bytes, size_t length) {
  if (length == 1) return bytes[0];
  // The shift leaves the lead byte's payload bits: for E2 82 AC, length 3 gives the mask 0x0F, so
  // 2, then 0x82, then 0x20AC. Nothing is validated here; the length must come from
  // utf8_sequence_length.
  wxUint32 code = bytes[0] & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) code = (code << 6) | (bytes[i] & 0x3F);
  return code;
}

// The value of the reference that starts at `position` ("&#" seen), and its end; false
// when it is no well-formed reference (the parser refuses it anyway).
bool readReference(const std::string& document, size_t& position, wxUint32& code) {
  size_t i = position + 2;
  const bool hex = i < document.size() && document[i] == 'x';
  if (hex) ++i;
  unsigned long value = 0;
  size_t digits = 0;
  for (; i < document.size() && document[i] != ';'; ++i, ++digits) {
    const char c = document[i];
    int digit;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (hex && c >= 'a' && c <= 'f')
      digit = c - 'a' + 10;
    else if (hex && c >= 'A' && c <= 'F')
      digit = c - 'A' + 10;
    else
      return false;
    value = value * (hex ? 16 : 10) + digit;
    if (value > 0x10FFFF) value = 0x110000;  // no overflow, and still not a character
  }
  // Refuses "&#;" and a reference cut off by the document's end. Both outputs are still untouched
  // here, so the caller can go on from the same '&' as an ordinary character.
  if (digits == 0 || i >= document.size()) return false;
  code = static_cast<wxUint32>(value);
  position = i + 1;
  return true;
}
}  // namespace

bool isXmlCharacter(wxUint32 code) {
  return code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF) ||
         (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
}

wxUint32 firstCharacterNotCarried(const std::string& document, size_t from, size_t to) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(document.data());
  for (size_t position = from; position < std::min(to, document.size());) {
    const unsigned char byte = bytes[position];
    // Nearly all of a written document is ASCII outside references: no decoding for it.
    if (byte < 0x80 && byte != '&') {
      if (!isXmlCharacter(byte)) return byte;
      ++position;
      continue;
    }
    if (byte == '&' && position + 1 < document.size() && document[position + 1] == '#') {
      wxUint32 code = 0;
      if (readReference(document, position, code)) {
        if (!isXmlCharacter(code)) return code;
        continue;
      }
    }
    const size_t length =
        utf8_sequence_length(document.data() + position, document.size() - position);
    // Returned without the character test: a lone 0xE9 would pass it as U+00E9.
    if (length == 0) return byte;
    const wxUint32 code = decodeSequence(bytes + position, length);
    if (!isXmlCharacter(code)) return code;
    position += length;
  }
  return 0;
}

ParseProblem findParseProblem(const std::string& document) {
  ParseProblem problem;
  XML_Parser parser = XML_ParserCreate(nullptr);
  if (!parser) return problem;
  // XML_TRUE marks the input as complete, so a missing end tag is an error too.
  if (XML_Parse(parser, document.data(), static_cast<int>(document.size()), XML_TRUE) ==
      XML_STATUS_ERROR) {
    problem.found = true;
    // Line and reason live in the parser, so they are read before it is freed.
    problem.line = XML_GetCurrentLineNumber(parser);
    problem.reason = wxString::FromUTF8(XML_ErrorString(XML_GetErrorCode(parser)));
  }
  XML_ParserFree(parser);
  return problem;
}

}  // namespace XmlCharacters
