#include "documents/RtfCodePage.h"

#include <iconv.h>
#include <string>

namespace {
const iconv_t INVALID = reinterpret_cast<iconv_t>(-1);
}

namespace {
// The converter's name for a Windows or Mac code page number.
std::string iconvName(long number) {
  switch (number) {
    case 10000: return "MACINTOSH";
    case 10007: return "MAC-CYRILLIC";
    case 10017: return "MACUKRAINIAN";
    case 10029: return "MAC-CENTRALEUROPE";
    case 10079: return "MAC-IS";
    case 20866: return "KOI8-R";
    case 21866: return "KOI8-U";
    case 20932:
    case 51932: return "EUC-JP";
    case 51936: return "EUC-CN";
    case 51949: return "EUC-KR";
    default: break;
  }
  if (number >= 28591 && number <= 28605) return "ISO-8859-" + std::to_string(number - 28590);
  return "CP" + std::to_string(number);
}

// A decode that gives exactly one character; 0 otherwise. The converter starts from its
// initial state and is flushed, so that code pages whose converter holds a letter back
// for a following accent (1255, 1258) give each byte its own character.
wxUint32 decodeOne(iconv_t converter, const char* bytes, size_t length) {
  iconv(converter, nullptr, nullptr, nullptr, nullptr);
  wchar_t out[4] = {0, 0, 0, 0};
  char* in = const_cast<char*>(bytes);
  size_t inLeft = length;
  char* target = reinterpret_cast<char*>(out);
  size_t targetLeft = sizeof out;
  if (iconv(converter, &in, &inLeft, &target, &targetLeft) == static_cast<size_t>(-1)) return 0;
  if (iconv(converter, nullptr, nullptr, &target, &targetLeft) == static_cast<size_t>(-1))
    return 0;
  const size_t produced = (sizeof out - targetLeft) / sizeof(wchar_t);
  if (inLeft != 0 || produced != 1 || out[0] == 0) return 0;
  const auto code = static_cast<wxUint32>(out[0]);
  if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return code;
}

// The Windows and Mac code page numbers that RTF files name; any other number costs no
// converter lookup and reads as 1252.
bool isKnownNumber(long number) {
  static const long listed[] = {
      437,   708,   720,   737,   775,   850,   852,   855,   857,   860,   861,   862,   863,
      864,   865,   866,   869,   874,   932,   936,   949,   950,   1250,  1251,  1252,  1253,
      1254,  1255,  1256,  1257,  1258,  1361,  10000, 10001, 10002, 10003, 10004, 10005, 10006,
      10007, 10008, 10010, 10017, 10021, 10029, 10079, 10081, 10082, 20866, 20932, 21866, 28591,
      28592, 28593, 28594, 28595, 28596, 28597, 28598, 28599, 28603, 28605, 51932, 51936, 51949};
  for (long known : listed)
    if (known == number) return true;
  return false;
}

// Code pages in which a byte may start a character of two bytes.
bool isDoubleByteNumber(long number) {
  return number == 932 || number == 936 || number == 949 || number == 950 || number == 1361 ||
         number == 20932 || number == 51932 || number == 51936 || number == 51949;
}
}  // namespace

bool RtfCodePage::isKnown(long number) { return isKnownNumber(number); }

long RtfCodePage::forCharset(long charset) {
  switch (charset) {
    case 0: return 1252;     // ANSI
    case 77: return 10000;   // Mac Roman
    case 128: return 932;    // Shift-JIS
    case 129: return 949;    // Hangul
    case 130: return 1361;   // Johab
    case 134: return 936;    // GB 2312
    case 136: return 950;    // Big5
    case 161: return 1253;   // Greek
    case 162: return 1254;   // Turkish
    case 163: return 1258;   // Vietnamese
    case 177: return 1255;   // Hebrew
    case 178: return 1256;   // Arabic
    case 186: return 1257;   // Baltic
    case 204: return 1251;   // Cyrillic
    case 222: return 874;    // Thai
    case 238: return 1250;   // Eastern European
    case 255: return 437;    // OEM
    default: return 0;       // 1 default, 2 symbol and anything unknown
  }
}

RtfCodePage::RtfCodePage(long number) {
  if (!open(number)) open(1252);
}

RtfCodePage::~RtfCodePage() {
  if (converter != INVALID) iconv_close(static_cast<iconv_t>(converter));
}

bool RtfCodePage::open(long number) {
  if (!isKnownNumber(number)) return false;
  const iconv_t candidate = iconv_open("WCHAR_T", iconvName(number).c_str());
  if (candidate == INVALID) return false;

  std::array<wxUint32, 256> decoded{};
  std::array<bool, 256> leads{};
  bool any = false;
  const bool doubleByte = isDoubleByteNumber(number);
  for (int byte = 1; byte < 256; ++byte) {
    const char single = static_cast<char>(byte);
    decoded[byte] = decodeOne(candidate, &single, 1);
    if (decoded[byte] != 0) any = true;
    // A byte that means nothing on its own starts a pair in a double-byte code page.
    else if (doubleByte && byte >= 0x81)
      leads[byte] = true;
  }
  // A converter that decodes not even ASCII is of no use.
  if (!any || decoded['A'] != 'A') {
    iconv_close(candidate);
    return false;
  }

  if (converter != INVALID) iconv_close(static_cast<iconv_t>(converter));
  converter = candidate;
  table = decoded;
  leadBytes = leads;
  used = number;
  return true;
}

wxUniChar RtfCodePage::decodePair(unsigned char lead, unsigned char trail) const {
  if (converter == INVALID || !leadBytes[lead]) return wxUniChar(0);
  const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
  return wxUniChar(decodeOne(static_cast<iconv_t>(converter), pair, 2));
}
