// Small numeric helpers of the time model: conversions that stay defined for values far
// outside what a transcript holds (huge pause marks, stamps beyond the 32-bit range).
#pragma once

#include <cmath>

namespace zt::timemodel {

// Truncates toward zero to whole milliseconds; NaN gives 0 and values beyond +-2^62 are
// held there, so the conversion never overflows.
inline long truncateMs(double value) {
  constexpr double LIMIT = 4611686018427387904.0;  // 2^62
  if (std::isnan(value)) return 0;
  if (value > LIMIT) return static_cast<long>(LIMIT);
  if (value < -LIMIT) return -static_cast<long>(LIMIT);
  return static_cast<long>(value);
}

// The same into the 32-bit range.
inline int truncateToInt(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return 2147483647;
  if (value <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(value);
}

// Number of characters of UTF-8 bytes: every byte that is not a continuation byte
// (10xxxxxx) starts one, so broken sequences still count and the result never exceeds
// the byte count.
inline int countCodePoints(const char* begin, const char* end) {
  int count = 0;
  for (const char* p = begin; p < end; ++p)
    if ((static_cast<unsigned char>(*p) & 0xC0) != 0x80) ++count;
  return count;
}

}  // namespace zt::timemodel
