/*
 * Renders a millisecond value through the format pieces and reads a stamp's text back with the
 * cached field expressions. The object stores only the finished rendering, not the format; the
 * static conversions keep no state in it.
 */
#include "timemodel/Timestamp.h"

#include <climits>
#include <cstdio>

#include "timemodel/TimeFormat.h"

using namespace zt::timemodel;

Timestamp::Timestamp() : millis(-1) {}

Timestamp::Timestamp(int ms) : millis(ms) { setFormat("#HH:MM:SS-m#"); }

void Timestamp::setFormat(const wxString& format) {
  renderString = millisToString(millis, format);
}

std::wstring Timestamp::getIsoString() const {
  return millisToString(millis, "HH:MM:SS,mmm").ToStdWstring();
}

std::wstring Timestamp::toString() const {
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, "Timestamp{%d ms @%p}", millis,
                static_cast<const void*>(this));
  return wxString::FromAscii(buffer).ToStdWstring();
}

wxString Timestamp::millisToString(long ms, const wxString& format) {
  return wxString(renderFormat(tokenizeFormat(format.ToStdWstring(), true), ms));
}

int Timestamp::stringToMillis(const std::string& text, const std::string& format) {
  static const long long FIELD_MS[FIELD_COUNT] = {3600000, 60000, 1000, 1};
  const std::shared_ptr<const CompiledFormat> compiled = compiledFormat(format);
  long long total = 0;
  boost::cmatch what;
  const char* begin = text.data();
  const char* end = begin + text.size();
  // The text is matched anew for each field: "#01:02:03-4#" in "#HH:MM:SS-m#" adds 3600000,
  // 120000, 3000 and 400 to 3723400.
  for (int field = 0; field < FIELD_COUNT; ++field) {
    const std::shared_ptr<const NarrowRegex>& re = compiled->fields[field];
    if (!re || !safeMatch(begin, end, what, *re) || !what[1].matched) continue;
    // Saturates well above the 32-bit range, so the products below cannot overflow.
    long long value = 0;
    for (const char* p = what[1].first; p != what[1].second; ++p) {
      value = value * 10 + (*p - '0');
      if (value > INT_MAX) {
        value = INT_MAX;
        break;
      }
    }
    long long ms = value * FIELD_MS[field];
    if (field == FRACTION) {
      // Scales by the digits read, leading zeros included: "4" gives 400, "45" gives 450, "045"
      // gives 45.
      for (auto digits = what[1].length(); digits < 3; ++digits) ms *= 10;
    }
    total += ms;
    // Tested after each field, so the total stays far below the 64-bit limit and the cast below
    // fits.
    if (total > INT_MAX) return INT_MAX;
  }
  return static_cast<int>(total);
}
