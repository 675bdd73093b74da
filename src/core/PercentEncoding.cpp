/*
 * Works byte by byte, so a two-byte UTF-8 "é" becomes %C3%A9.
 */
#include "core/PercentEncoding.h"

std::string percentEncode(const std::string& bytes, const std::string& keptPunctuation) {
  static const char hex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(bytes.size());
  // Unsigned, since a negative char would give a negative index into hex.
  for (unsigned char c : bytes) {
    // Spaces, control bytes and non-ASCII bytes are escaped even when keptPunctuation lists them.
    const bool kept = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                      (c >= '0' && c <= '9') ||
                      (c > 0x20 && c < 0x7F && keptPunctuation.find(static_cast<char>(c)) != std::string::npos);
    if (kept) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}
