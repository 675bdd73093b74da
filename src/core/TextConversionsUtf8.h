// Counting and encoding of UTF-8 byte strings, for code that keeps text as UTF-8 but talks
// to the editors in character positions. A character's length is read from its lead byte
// alone; continuation bytes are never inspected. Pure functions: safe on any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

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
