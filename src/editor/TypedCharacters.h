// Which typed characters are plain text and which end a word, for abbreviations, for
// typing ahead and for typing into the caret's run.
#pragma once

#include <wx/event.h>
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

// Printable ASCII and every character beyond Latin-1's controls; tabs, line ends and
// control characters are no plain text.
inline bool isTypedText(wxChar c) { return (c >= 0x20 && c < 0x7F) || c >= 0xA0; }

// A key typed as text, at most with Shift.
inline bool isPlainTyping(const wxKeyEvent& event) {
  const int modifiers = event.GetModifiers();
  return (modifiers == wxMOD_NONE || modifiers == wxMOD_SHIFT) &&
         isTypedText(event.GetUnicodeKey());
}

}  // namespace TypedCharacters
