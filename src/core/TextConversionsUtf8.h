// Counting and encoding of UTF-8 byte strings, for code that keeps text as UTF-8 but talks
// to the editors in character positions (a character's length is read from its lead byte
// alone; continuation bytes are never inspected), and the one strict decoder and encoder
// for text that comes from or goes to files. Pure functions: safe on any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include <wx/string.h>

// Number of characters; 0 when any lead byte is invalid (10xxxxxx, 11111xxx). A character
// whose bytes run past the end still counts as one.
size_t utf8_strlen(const std::string& text);
// The same count over [begin, end).
size_t utf8_strlen(std::string::const_iterator begin, std::string::const_iterator end);

// Moves the position forward by `count` characters (nothing for count <= 0). An invalid
// lead byte stops the position there. The caller passes no more than the characters left.
void utf8_advance(std::string::const_iterator& position, int count);
void utf8_advance(std::string::iterator& position, int count);

// The UTF-8 bytes of a code point; empty above 0x10FFFF (which includes every negative
// value). Surrogate code points are encoded like any other three-byte value.
std::string encode_utf8(int32_t codePoint);

// Strict UTF-8, as every file the program reads must be decoded: overlong forms, surrogate
// code points (U+D800..U+DFFF), code points beyond U+10FFFF, stray continuation bytes and
// sequences cut short are refused. The toolkit's own UTF-8 conversion accepts some of
// these (an overlong line feed or NUL, for instance), so file text never goes through it.

// Length of the valid sequence that starts at bytes[0] (1 to 4), or 0 when none does
// (also for size 0).
size_t utf8_sequence_length(const char* bytes, size_t size);
// Whether all the bytes are strict UTF-8.
bool utf8_is_valid(const char* bytes, size_t size);
inline bool utf8_is_valid(const std::string& bytes) {
  return utf8_is_valid(bytes.data(), bytes.size());
}
// Decodes the bytes into `text`; false (and `text` empty) when they are not strict UTF-8.
bool utf8_decode_strict(const char* bytes, size_t size, wxString& text);
inline bool utf8_decode_strict(const std::string& bytes, wxString& text) {
  return utf8_decode_strict(bytes.data(), bytes.size(), text);
}
// Decodes valid sequences as UTF-8 and takes every byte that starts no valid sequence as
// its Windows-1252 character (the five bytes that code page leaves undefined as the
// character of that value), so nothing is lost: text files that are not UTF-8 are, in
// practice, Windows-1252, whose quotes and dashes sit at 0x80-0x9F.
wxString utf8_decode_or_windows1252(const char* bytes, size_t size);
inline wxString utf8_decode_or_windows1252(const std::string& bytes) {
  return utf8_decode_or_windows1252(bytes.data(), bytes.size());
}
// Appends the UTF-8 form of the text; false when it holds a character that has none (a
// surrogate or a value beyond U+10FFFF), in which case `out` is left as it was.
bool utf8_encode_strict(const wxString& text, std::string& out);
