/*
 * Maps the names of RTF control words to identifiers and, for symbol words, to characters. Both
 * public functions search one constant table through find, so a word needs a single entry to be
 * known to both. The control symbols "~", "_" and "-" are not in the table; symbolCharacter
 * answers them itself, while lookup gives UNKNOWN for them.
 */
#include "documents/RtfControlWords.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace RtfControlWords {

namespace {
struct Entry {
  std::string_view name;
  // Names that are to be handled alike share an identifier, as "pntext" does with "listtext"; the
  // name itself is not part of the result.
  RtfWordId id;
  std::uint32_t character;  // for SYMBOL words
};

// Sorted by name (bytes), for the binary search below.
constexpr Entry WORDS[] = {
    {"annotation", RtfWordId::ANNOTATION, 0},
    {"ansicpg", RtfWordId::ANSICPG, 0},
    {"b", RtfWordId::B, 0},
    {"bin", RtfWordId::BIN, 0},
    {"bullet", RtfWordId::SYMBOL, 0x2022},
    {"cell", RtfWordId::CELL, 0},
    {"cf", RtfWordId::CF, 0},
    {"chftn", RtfWordId::CHFTN, 0},
    {"colortbl", RtfWordId::COLORTBL, 0},
    {"deff", RtfWordId::DEFF, 0},
    {"emdash", RtfWordId::SYMBOL, 0x2014},
    {"emspace", RtfWordId::SYMBOL, 0x2003},
    {"endash", RtfWordId::SYMBOL, 0x2013},
    {"enspace", RtfWordId::SYMBOL, 0x2002},
    {"f", RtfWordId::F, 0},
    {"field", RtfWordId::FIELD, 0},
    {"fldinst", RtfWordId::FLDINST, 0},
    {"fonttbl", RtfWordId::FONTTBL, 0},
    {"footer", RtfWordId::HEADER, 0},
    {"footerf", RtfWordId::HEADER, 0},
    {"footerl", RtfWordId::HEADER, 0},
    {"footerr", RtfWordId::HEADER, 0},
    {"footnote", RtfWordId::FOOTNOTE, 0},
    {"fs", RtfWordId::FS, 0},
    {"generator", RtfWordId::GENERATOR, 0},
    {"header", RtfWordId::HEADER, 0},
    {"headerf", RtfWordId::HEADER, 0},
    {"headerl", RtfWordId::HEADER, 0},
    {"headerr", RtfWordId::HEADER, 0},
    {"i", RtfWordId::I, 0},
    {"info", RtfWordId::INFO, 0},
    {"ldblquote", RtfWordId::SYMBOL, 0x201C},
    {"line", RtfWordId::LINE, 0},
    {"listtext", RtfWordId::LISTTEXT, 0},
    {"lquote", RtfWordId::SYMBOL, 0x2018},
    {"ltrmark", RtfWordId::SYMBOL, 0x200E},
    {"nestcell", RtfWordId::CELL, 0},
    {"nestrow", RtfWordId::ROW, 0},
    {"nonshppict", RtfWordId::NONSHPPICT, 0},
    {"object", RtfWordId::OBJECT, 0},
    {"par", RtfWordId::PAR, 0},
    {"pict", RtfWordId::PICT, 0},
    {"plain", RtfWordId::PLAIN, 0},
    {"pntext", RtfWordId::LISTTEXT, 0},
    {"qmspace", RtfWordId::SYMBOL, 0x2005},
    {"rdblquote", RtfWordId::SYMBOL, 0x201D},
    {"row", RtfWordId::ROW, 0},
    {"rquote", RtfWordId::SYMBOL, 0x2019},
    {"rtlmark", RtfWordId::SYMBOL, 0x200F},
    {"stylesheet", RtfWordId::STYLESHEET, 0},
    {"tab", RtfWordId::TAB, 0},
    {"u", RtfWordId::UNICODE_CHAR, 0},
    {"uc", RtfWordId::UC, 0},
    {"ul", RtfWordId::UL, 0},
    {"ulnone", RtfWordId::ULNONE, 0},
    {"zwj", RtfWordId::SYMBOL, 0x200D},
    {"zwnj", RtfWordId::SYMBOL, 0x200C},
};

const Entry* find(std::string_view name) {
  const Entry* end = std::end(WORDS);
  // Gives the first entry not less than the name, which need not be a match: "foo" lands on
  // "footer", and a name after "zwnj" lands on the end. Hence both tests below. An entry out of
  // byte order could make this search miss words that are in the table.
  const Entry* found = std::lower_bound(
      std::begin(WORDS), end, name, [](const Entry& e, std::string_view n) { return e.name < n; });
  return found != end && found->name == name ? found : nullptr;
}
}  // namespace

// The comparison is by exact bytes, so "PAR" or an empty name gives UNKNOWN.
RtfWordId lookup(std::string_view name) {
  const Entry* found = find(name);
  return found ? found->id : RtfWordId::UNKNOWN;
}

std::uint32_t symbolCharacter(std::string_view name) {
  if (name == "~") return 0x00A0;  // no-break space
  if (name == "_") return 0x2011;  // non-breaking hyphen
  if (name == "-") return 0x00AD;  // optional hyphen
  const Entry* found = find(name);
  // 0 means no character, both for names not in the table and for words with another role:
  // "emdash" gives 0x2014, "par" gives 0.
  return found && found->id == RtfWordId::SYMBOL ? found->character : 0;
}

}  // namespace RtfControlWords
