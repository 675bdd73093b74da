// Parsing, finding, removing and rendering time stamps with an arbitrary format and text.
// Input: one byte format length, one byte start position, four bytes of a time, the
// format, then the text. Format and text are taken as UTF-8 when they are valid and as
// Latin-1 otherwise, so that every code point range gets exercised; the parser also sees
// the raw bytes.
#include "timemodel/Timestamp.h"
#include "timemodel/TimestampUtils.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

wxString toWide(const std::string& bytes) {
  wxString text = wxString::FromUTF8(bytes.data(), bytes.size());
  if (text.empty() && !bytes.empty()) text = wxString::From8BitData(bytes.data(), bytes.size());
  return text;
}

// Whether every token of the format stands alone: each letter run is one token and
// between two runs lies at least one character that is neither a digit nor a letter run.
bool tokensStandAlone(const wxString& format) {
  bool separated = true;
  std::size_t i = 0;
  while (i < format.length()) {
    const wxUniChar c = format[i];
    std::size_t run = 1;
    while (i + run < format.length() && format[i + run] == c) ++run;
    const bool token = c == 'H' || c == 'M' || c == 'S' || c == 'm';
    if (token) {
      if (!separated || run > (c == 'm' ? 3u : 2u)) return false;
      separated = false;
    } else if (!(c >= '0' && c <= '9')) {
      separated = true;
    }
    i += run;
  }
  return true;
}

void check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 6) return 0;
  const std::size_t formatLength = std::min<std::size_t>(data[0], size - 6);
  const int start = data[1] % 64 - 8;
  std::int32_t time;
  std::memcpy(&time, data + 2, sizeof time);
  const std::string format(reinterpret_cast<const char*>(data + 6), formatLength);
  const std::string text(reinterpret_cast<const char*>(data + 6 + formatLength),
                         size - 6 - formatLength);

  check(Timestamp::stringToMillis(text, format) >= 0);

  const wxString wideFormat = toWide(format);
  const wxString wideText = toWide(text);
  wxString found = "unset";
  long ms = -1;
  const int pos = findTimeStamp(wideText, start, wideFormat, found, ms);
  // A format with a character that has no UTF-8 form (lenient decoding lets such code
  // points in) is unusable: it finds nothing.
  std::string utf8Format;
  const bool usable = timestampFormatToUtf8(wideFormat, utf8Format);
  if (!usable) check(pos == -1);
  if (pos >= 0) {
    check(pos >= start && static_cast<std::size_t>(pos) + found.length() <= wideText.length());
    check(wideText.Mid(pos, found.length()) == found);
    check(ms >= 0);
  } else {
    check(found == "unset" && ms == -1);
  }
  check(isTimeStampExisting(wideText, start, wideFormat) == (pos >= 0));

  check(removeTimeStamps(wideText, wideFormat, true).length() == wideText.length());
  check(removeTimeStamps(wideText, wideFormat, false).length() <= wideText.length());

  const wxString rendered = timeToString(time, wideFormat);
  if (usable && time >= 0 && time < 100 * 3600000 && isGoodTimestampFormat(wideFormat) &&
      tokensStandAlone(wideFormat)) {
    // A rendered stamp is found whole and read back (to the format's precision).
    wxString again;
    long againMs = -1;
    check(findTimeStamp(rendered, 0, wideFormat, again, againMs) == 0);
    check(again == rendered);
    check(againMs <= time);
  }
  timeFormatToRegexStr(wideFormat);
  Timestamp::millisToString(time, wideFormat);
  return 0;
}
