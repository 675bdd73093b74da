// Which typed characters end a word, for abbreviations and for typing ahead.
#pragma once

#include <wx/unichar.h>

namespace TypedCharacters {

// ASCII blanks and punctuation: typing one after an abbreviation replaces it.
inline bool isAsciiSeparator(long code) {
  if (code < 0 || code > 127) return false;
  const int c = static_cast<int>(code);
  const bool whiteSpace = c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r' || c == ' ';
  const bool punctuation = c > 32 && c < 127 && !((c >= '0' && c <= '9') ||
                                                   (c >= 'a' && c <= 'z') ||
                                                   (c >= 'A' && c <= 'Z'));
  return whiteSpace || punctuation;
}

// Delimiters of the word an abbreviation is read from (a line break of the toolkit's
// text, U+001D, is no word character either).
inline bool isWordDelimiter(wxUniChar c) { return c == ' ' || c == '\t' || c == 0x1D; }

}  // namespace TypedCharacters
