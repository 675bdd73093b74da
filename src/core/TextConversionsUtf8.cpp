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

namespace {
// The number of bytes the UTF-8 form of a code point up to U+10FFFF takes.
size_t utf8Length(uint32_t cp) { return cp <= 0x7F ? 1 : cp <= 0x7FF ? 2 : cp <= 0xFFFF ? 3 : 4; }

// Writes the UTF-8 form of `cp`, `length` bytes long, at `at`; the position behind it.
char* writeUtf8(uint32_t cp, size_t length, char* at) {
  for (size_t i = length - 1; i > 0; --i) {
    at[i] = static_cast<char>(0x80 | (cp & 0x3F));
    cp >>= 6;
  }
  static const unsigned char leadMarks[] = {0x00, 0x00, 0xC0, 0xE0, 0xF0};
  at[0] = static_cast<char>(leadMarks[length] | cp);
  return at + length;
}
}  // namespace

std::string encode_utf8(int32_t codePoint) {
  const uint32_t cp = static_cast<uint32_t>(codePoint);
  if (cp > 0x10FFFF) return std::string();
  std::string bytes(utf8Length(cp), '\0');
  writeUtf8(cp, bytes.size(), &bytes[0]);
  return bytes;
}

size_t utf8_sequence_length(const char* bytes, size_t size) {
  if (size == 0) return 0;
  const auto* b = reinterpret_cast<const unsigned char*>(bytes);
  const unsigned char lead = b[0];
  if (lead < 0x80) return 1;
  size_t length;
  // The allowed range of the second byte narrows for the leads whose shortest forms
  // would otherwise be overlong, surrogates or beyond U+10FFFF.
  unsigned char low = 0x80, high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;       // overlong below U+0800
    else if (lead == 0xED) high = 0x9F;  // U+D800..U+DFFF
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;       // overlong below U+10000
    else if (lead == 0xF4) high = 0x8F;  // beyond U+10FFFF
  } else {
    return 0;  // continuation byte, overlong lead C0/C1, or F5..FF
  }
  if (size < length) return 0;
  if (b[1] < low || b[1] > high) return 0;
  for (size_t i = 2; i < length; ++i)
    if ((b[i] & 0xC0) != 0x80) return 0;
  return length;
}

namespace {
wxUint32 decodeSequence(const unsigned char* b, size_t length) {
  if (length == 1) return b[0];
  static const unsigned char leadMask[] = {0, 0, 0x1F, 0x0F, 0x07};
  wxUint32 code = b[0] & leadMask[length];
  for (size_t i = 1; i < length; ++i) code = (code << 6) | (b[i] & 0x3F);
  return code;
}
}  // namespace

bool utf8_is_valid(const char* bytes, size_t size) {
  for (size_t pos = 0; pos < size;) {
    const size_t length = utf8_sequence_length(bytes + pos, size - pos);
    if (length == 0) return false;
    pos += length;
  }
  return true;
}

bool utf8_decode_strict(const char* bytes, size_t size, wxString& text) {
  text.clear();
  std::wstring wide;
  wide.reserve(size);
  const auto* b = reinterpret_cast<const unsigned char*>(bytes);
  for (size_t pos = 0; pos < size;) {
    const size_t length = utf8_sequence_length(bytes + pos, size - pos);
    if (length == 0) return false;
    wide.push_back(static_cast<wchar_t>(decodeSequence(b + pos, length)));
    pos += length;
  }
  text = wxString(wide);
  return true;
}

namespace {
// Windows-1252 at 0x80-0x9F; the five bytes it leaves undefined keep their own value, as
// browsers read them.
const wchar_t WINDOWS_1252_HIGH[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

wchar_t windows1252_character(unsigned char byte) {
  return byte >= 0x80 && byte < 0xA0 ? WINDOWS_1252_HIGH[byte - 0x80] : byte;
}
}  // namespace

wxString utf8_decode_or_windows1252(const char* bytes, size_t size) {
  std::wstring wide;
  wide.reserve(size);
  const auto* b = reinterpret_cast<const unsigned char*>(bytes);
  for (size_t pos = 0; pos < size;) {
    const size_t length = utf8_sequence_length(bytes + pos, size - pos);
    if (length == 0) {
      wide.push_back(windows1252_character(b[pos]));
      ++pos;
    } else {
      wide.push_back(static_cast<wchar_t>(decodeSequence(b + pos, length)));
      pos += length;
    }
  }
  return wxString(wide);
}

bool utf8_encode_strict(const wxString& text, std::string& out) {
  // Straight into `out`, which a long transcript's save holds only once: the bytes are
  // counted first, so that `out` grows once and each byte is written in place (a long
  // transcript's copy runs through here several times per command). The characters are
  // read from the string's own wide buffer (no copy in the toolkit's wide-character build).
  const auto wide = text.wc_str();  // a pointer in the wide build, a copy otherwise
  const wchar_t* const begin = wide;
  const wchar_t* const end = begin + text.length();
  const size_t start = out.size();
  size_t bytes = 0;
  for (const wchar_t* c = begin; c != end; ++c) {
    const auto code = static_cast<wxUint32>(*c);
    if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    bytes += utf8Length(code);
  }
  out.resize(start + bytes);
  char* at = &out[start];
  for (const wchar_t* c = begin; c != end; ++c) {
    const auto code = static_cast<wxUint32>(*c);
    if (code < 0x80)
      *at++ = static_cast<char>(code);
    else
      at = writeUtf8(code, utf8Length(code), at);
  }
  return true;
}
