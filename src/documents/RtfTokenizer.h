// The bytes of an RTF file as the reader walks them, and its tokeniser for control words
// and control symbols. The whole file sits in memory, so a reader can look ahead and go
// back to a remembered position at no cost. Plain data, owned by one RTF read.
#pragma once

#include <cstddef>
#include <string>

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

// One control word or control symbol, without its backslash, as bytes.
struct RtfToken {
  std::string word;
  // Made from a control symbol ("\~" gives "u160", "\_" gives "u8209"), not written as
  // a word in the file.
  bool fromSymbol = false;
};

namespace RtfTokenizer {

// Reads one control word or symbol after a backslash that was already consumed:
// "\'hh" gives "'hh" (and "'a4<...>" for the foreign time mark), "\~" and "\_" the
// Unicode words of the non-breaking space and hyphen, "\|", "\-" and "\:" an empty word;
// a word with a number ("fs24", "u8364", "u-3913", "cf2") ends after its digits and one
// blank;
// any other word runs up to a blank (consumed), "(", ")", ";", a brace, a backslash,
// the line-break character, CR, LF or the end of the bytes (not consumed).
RtfToken readTag(RtfByteSource& source);

// The number after the first prefixLength bytes, read the way "%d" reads it (blanks,
// a sign, digits; clamped to the int range); false when no digit stands there.
bool numberAfter(const std::string& word, size_t prefixLength, long& number);

// Whether word starts with prefix (case-sensitive).
inline bool startsWith(const std::string& word, const char* prefix) {
  return word.rfind(prefix, 0) == 0;
}

// Whole-word comparison without regard to ASCII case.
bool sameWord(const std::string& word, const char* other);

}  // namespace RtfTokenizer
