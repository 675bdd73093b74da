#include "documents/RtfCodePage.h"

namespace {
// A decode that gives exactly one character; 0 otherwise.
wxUint32 decodeOne(wxCSConv& converter, const char* bytes, size_t length) {
  wchar_t out[4] = {0, 0, 0, 0};
  const size_t produced = converter.ToWChar(out, 4, bytes, length);
  if (produced != 1 || out[0] == 0) return 0;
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

RtfCodePage::RtfCodePage(long number) {
  if (!open(number)) open(1252);
}

RtfCodePage::~RtfCodePage() = default;

bool RtfCodePage::open(long number) {
  if (!isKnownNumber(number)) return false;
  auto candidate = std::make_unique<wxCSConv>(wxString::Format("cp-%ld", number));
  if (!candidate->IsOk()) return false;

  std::array<wxUint32, 256> decoded{};
  std::array<bool, 256> leads{};
  bool any = false;
  const bool doubleByte = isDoubleByteNumber(number);
  for (int byte = 1; byte < 256; ++byte) {
    const char single = static_cast<char>(byte);
    decoded[byte] = decodeOne(*candidate, &single, 1);
    if (decoded[byte] != 0) any = true;
    // A byte that means nothing on its own starts a pair in a double-byte code page.
    else if (doubleByte && byte >= 0x81)
      leads[byte] = true;
  }
  // A converter that decodes not even ASCII is of no use.
  if (!any || decoded['A'] != 'A') return false;

  converter = std::move(candidate);
  table = decoded;
  leadBytes = leads;
  used = number;
  return true;
}

wxUniChar RtfCodePage::decodePair(unsigned char lead, unsigned char trail) const {
  if (!converter || !leadBytes[lead]) return wxUniChar(0);
  const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
  return wxUniChar(decodeOne(*converter, pair, 2));
}
