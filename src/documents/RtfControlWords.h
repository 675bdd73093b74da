// The control words the RTF reader acts on, as one table: each word is looked up once,
// when the tokeniser has read it, and the reader dispatches on the identifier. Symbol
// words (quotes, dashes, spaces, marks) carry the character they stand for. Plain data;
// shared by every RTF read.
#pragma once

#include <cstdint>
#include <string_view>

enum class RtfWordId : std::uint8_t {
  UNKNOWN,
  // Control symbols.
  HEX_ESCAPE,        // \'hh
  IGNORABLE,         // \*
  EMPTY_SYMBOL,      // \| \: and any other symbol without meaning here
  // Document structure.
  ANSICPG,
  BIN,               // \binN: the next N bytes are data, whatever they hold
  DEFF,
  FONTTBL,
  COLORTBL,
  INFO,
  FIELD,
  FLDINST,
  STYLESHEET,
  PICT,
  OBJECT,
  NONSHPPICT,
  GENERATOR,
  HEADER,            // \header, \headerl, \headerr, \headerf and the footers
  ANNOTATION,
  FOOTNOTE,
  CHFTN,
  LISTTEXT,          // \listtext and \pntext
  // Text.
  PAR,
  LINE,
  TAB,
  CELL,              // \cell and \nestcell
  ROW,               // \row and \nestrow
  PLAIN,
  UC,
  UNICODE_CHAR,           // \uN
  SYMBOL,            // a word that stands for one character (symbolCharacter)
  // Character formatting.
  CF,
  FS,
  F,
  B,
  I,
  UL,
  ULNONE,
};

namespace RtfControlWords {

// The identifier of a control word's name (letters only, lower case); UNKNOWN for words
// the reader ignores.
RtfWordId lookup(std::string_view name);

// The character of a SYMBOL word, or of the control symbols "~", "_" and "-".
std::uint32_t symbolCharacter(std::string_view name);

}  // namespace RtfControlWords
