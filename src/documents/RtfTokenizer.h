// The bytes of an RTF file as the reader walks them, and its tokeniser for control words
// and control symbols. The whole file sits in memory, so a reader can look ahead and go
// back to a remembered position at no cost. Plain data, owned by one RTF read.
#pragma once

#include "documents/RtfControlWords.h"

#include <cstddef>
#include <string>
#include <string_view>

class RtfByteSource {
 public:
  RtfByteSource(const char* data, size_t size) : bytes(data), pos(0), end(size) {}
  // The bytes from begin up to end of the same data; positions stay those of the data.
  RtfByteSource(const char* data, size_t begin, size_t endPos)
      : bytes(data), pos(begin), end(endPos) {}

  bool atEnd() const { return pos >= end; }
  // The next byte, consumed; only when not at the end.
  unsigned char get() { return static_cast<unsigned char>(bytes[pos++]); }
  // The next byte, not consumed; -1 at the end.
  int peek() const { return pos < end ? static_cast<unsigned char>(bytes[pos]) : -1; }
  // The byte after the next one, not consumed; -1 past the end.
  int peekSecond() const { return pos + 1 < end ? static_cast<unsigned char>(bytes[pos + 1]) : -1; }
  // Whether the bytes from the current position start with text (nothing consumed).
  bool lookingAt(const char* text, size_t length) const {
    return end - pos >= length && std::char_traits<char>::compare(bytes + pos, text, length) == 0;
  }

  size_t position() const { return pos; }
  void seek(size_t position) { pos = position < end ? position : end; }
  void skip(size_t count) { seek(pos + count); }
  size_t endPosition() const { return end; }
  const char* data() const { return bytes; }

 private:
  const char* bytes;
  size_t pos;
  size_t end;
};

// One control word or control symbol, without its backslash, read once into its name,
// its parameter and the reader's identifier for it. The views point into the bytes of
// the source and live as long as they do.
struct RtfToken {
  RtfWordId id = RtfWordId::UNKNOWN;
  std::string_view word;  // as written: "fs24", "'e9", "'a4<62000>", "~"
  std::string_view name;  // the letters of a word, or the byte of a symbol
  bool hasParam = false;
  long param = 0;  // the number after the letters, clamped to the int range
  bool symbol = false;  // a control symbol ("\~", "\'e9", "\*"), not a word
  std::uint32_t character = 0;  // what a SYMBOL stands for ("\emdash", "\~")
  std::string_view data;  // the bytes of "\binN", cut short where the source ends
};

namespace RtfTokenizer {

// Reads one control word or symbol after a backslash that was already consumed. A word
// is its ASCII letters and an optional number ("fs24", "fi-360", "u-3913"); one blank
// after it is consumed, any other byte ends it and stays. "\'hh" takes the apostrophe
// and the next two bytes ("'a4" followed by "<" takes the foreign time mark up to a
// blank, "(", ")", ";", a brace, a backslash, a line end or the line-break character);
// any other byte after the backslash is a symbol of that one byte. "\binN" takes the N
// bytes after its blank as its data, so braces and backslashes among them never reach a
// reader as RTF; a count past the end takes the rest of the source.
RtfToken readTag(RtfByteSource& source);

// The number after the first prefixLength bytes, read the way "%d" reads it (blanks,
// a sign, digits; clamped to the int range); false when no digit stands there.
bool numberAfter(std::string_view word, size_t prefixLength, long& number);

// Whether word starts with prefix (case-sensitive).
inline bool startsWith(std::string_view word, std::string_view prefix) {
  return word.substr(0, prefix.size()) == prefix;
}

// Whole-word comparison without regard to ASCII case.
bool sameWord(std::string_view word, const char* other);

}  // namespace RtfTokenizer
