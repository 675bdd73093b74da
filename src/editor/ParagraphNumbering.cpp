/*
 * Scans the bytes once with a byte and a character position side by side, and records a paragraph
 * at each line end that has text before it.
 */
#include "editor/ParagraphNumbering.h"

namespace {
// Lead bytes only: continuation bytes (10xxxxxx) do not start a character.
inline bool startsCharacter(unsigned char byte) { return (byte & 0xC0) != 0x80; }
}  // namespace

std::vector<NumberedParagraph> numberParagraphs(const std::string& utf8Text) {
  std::vector<NumberedParagraph> paragraphs;
  int number = 0;
  long chars = 0;  // characters before the current byte
  size_t start = 0;
  long startChars = 0;
  const size_t size = utf8Text.size();
  // Runs one step past the last byte, so that text without a final line end is recorded too.
  for (size_t i = 0; i <= size; ++i) {
    const bool end = i == size || utf8Text[i] == '\r' || utf8Text[i] == '\n';
    if (end) {
      if (i > start) {
        NumberedParagraph paragraph;
        paragraph.number = ++number;
        paragraph.byteStart = start;
        paragraph.byteLength = i - start;
        paragraph.charStart = startChars;
        paragraph.charLength = chars - startChars;
        paragraphs.push_back(paragraph);
      }
      if (i == size) break;
      // For "ü", CR, LF, "b", the second paragraph starts at byte 4 but character 3.
      ++chars;
      start = i + 1;
      startChars = chars;
      continue;
    }
    if (startsCharacter(static_cast<unsigned char>(utf8Text[i]))) ++chars;
  }
  return paragraphs;
}
