#include "core/TextConversionsUtf8.h"

namespace {

// Bytes of the character that starts with this lead byte; 0 for an invalid lead byte.
inline size_t sequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 0;
}

size_t countCharacters(const char* p, const char* end) {
  size_t count = 0;
  while (p < end) {
    const size_t step = sequenceLength(static_cast<unsigned char>(*p));
    if (step == 0) return 0;
    ++count;
    if (static_cast<size_t>(end - p) <= step) break;  // never step past the end
    p += step;
  }
  return count;
}

template <typename Iterator>
void advance(Iterator& position, int count) {
  for (int i = 0; i < count; ++i) {
    const size_t step = sequenceLength(static_cast<unsigned char>(*position));
    if (step == 0) return;  // stays on the invalid byte for all remaining steps
    position += step;
  }
}

}  // namespace

size_t utf8_strlen(const std::string& text) {
  return countCharacters(text.data(), text.data() + text.size());
}

size_t utf8_strlen(std::string::const_iterator begin, std::string::const_iterator end) {
  if (begin >= end) return 0;
  const char* first = &*begin;
  return countCharacters(first, first + (end - begin));
}

void utf8_advance(std::string::const_iterator& position, int count) { advance(position, count); }

void utf8_advance(std::string::iterator& position, int count) { advance(position, count); }

std::string encode_utf8(int32_t codePoint) {
  uint32_t cp = static_cast<uint32_t>(codePoint);
  if (cp > 0x10FFFF) return std::string();
  size_t length = cp <= 0x7F ? 1 : cp <= 0x7FF ? 2 : cp <= 0xFFFF ? 3 : 4;
  std::string bytes(length, '\0');
  for (size_t i = length - 1; i > 0; --i) {
    bytes[i] = static_cast<char>(0x80 | (cp & 0x3F));
    cp >>= 6;
  }
  static const unsigned char leadMarks[] = {0x00, 0x00, 0xC0, 0xE0, 0xF0};
  bytes[0] = static_cast<char>(leadMarks[length] | cp);
  return bytes;
}
