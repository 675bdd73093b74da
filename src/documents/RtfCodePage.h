// One code page of the RTF reader: decodes the bytes of "\'hh" escapes into characters.
// Files name their code page with "\ansicpg<n>"; escapes mean code page 1252 until then.
// A code page the C library's converter cannot open falls back to 1252, so every load decodes
// something sensible. Double-byte code pages (932, 936, 949, 950 and the like) decode a
// lead byte together with the escape that follows it. Owned by one RTF read; no state
// is shared between loads.
#pragma once

#include <array>

#include <wx/string.h>

class RtfCodePage {
 public:
  // The code page with the Windows number, or 1252 when no converter knows it.
  explicit RtfCodePage(long number = 1252);
  ~RtfCodePage();
  RtfCodePage(const RtfCodePage&) = delete;
  RtfCodePage& operator=(const RtfCodePage&) = delete;

  // Whether files may name the number: the Windows and Mac code pages. Others read as
  // 1252 without a converter being looked for.
  static bool isKnown(long number);

  // The code page of a font's \fcharset: 0 for the default and symbol character sets
  // and for numbers it does not know, which read in the document's code page.
  static long forCharset(long charset);

  // The number actually in use (1252 after a fall-back).
  long number() const { return used; }

  // The character of one byte, or 0 when the code page has none for it.
  wxUniChar decode(unsigned char byte) const { return wxUniChar(table[byte]); }

  // Whether the byte starts a two-byte character of a double-byte code page.
  bool isLeadByte(unsigned char byte) const { return leadBytes[byte]; }

  // The character of a lead byte and the byte after it, or 0.
  wxUniChar decodePair(unsigned char lead, unsigned char trail) const;

 private:
  bool open(long number);

  long used = 1252;
  void* converter = reinterpret_cast<void*>(-1);  // an iconv descriptor, to wide characters
  std::array<wxUint32, 256> table{};
  std::array<bool, 256> leadBytes{};
};
