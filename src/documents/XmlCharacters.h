// What XML 1.0 can carry, and where the program's own XML reader stops in a file it
// cannot read: the XML handler checks every file before writing it and names the line
// when a file does not parse. Pure functions: safe on any thread.
#pragma once

#include <string>
#include <wx/string.h>

namespace XmlCharacters {

// Whether XML 1.0 has the character: tab, LF, CR, U+0020-U+D7FF, U+E000-U+FFFD and
// U+10000-U+10FFFF.
bool isXmlCharacter(wxUint32 code);

// The first character of the document that XML 1.0 cannot carry, raw or as a character
// reference ("&#5;", "&#xFFFE;"); 0 when there is none. A byte that starts no UTF-8
// sequence counts as the character of its value. With `from` and `to`, the part that
// starts there: both must stand before a '<' (or at the document's end), where no
// reference or sequence is cut.
wxUint32 firstCharacterNotCarried(const std::string& document, size_t from = 0,
                                  size_t to = std::string::npos);

// Where a parser stops in a document that is not well-formed.
struct ParseProblem {
  bool found = false;
  unsigned long line = 0;
  wxString reason;  // the parser's own words
};
ParseProblem findParseProblem(const std::string& document);

}  // namespace XmlCharacters
