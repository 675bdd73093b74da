// Reading the text of a stamp back to milliseconds.
#include "timemodel/Timestamp.h"
#include "timemodel/TimestampUtils.h"

#include "MemoryPrefs.h"

#include <climits>
#include <gtest/gtest.h>

namespace {

constexpr long long H = 3600000;
constexpr long long MIN = 60000;

struct ParseCase {
  std::string text;
  std::string format;
  long long expected;
};

TEST(StringToMillis, ReadsEachFieldOfManyFormats) {
  const ParseCase cases[] = {
      {"#01:02:03-4#", "#HH:MM:SS-m#", H + 2 * MIN + 3400},
      {"01:02:03,456", "HH:MM:SS,mmm", H + 2 * MIN + 3456},
      {"1:02:03-4", "H:MM:SS-m", H + 2 * MIN + 3400},
      {"[2:03.45]", "[M:SS.mm]", 2 * MIN + 3450},
      {"(0:01:02.0)", "(H:MM:SS.m)", MIN + 2000},
      {"[01:02:03.4]", "[HH:MM:SS.m]", H + 2 * MIN + 3400},
      {"«01:02» Zeit", "«HH:MM» Zeit", H + 2 * MIN},
      {"#00:00:00-9#", "#HH:MM:SS-m#", 900},
      {"07.05", "SS.mm", 7050},
      {"7,045", "S,mmm", 7045},
      {"12 345", "mm mmm", 120},  // the field's first token decides the unit
      {"01-02", "HH-HH", H},       // a token twice: the first one counts
      {"061:00:00-0", "HH:MM:SS-m", 61 * H},
      {"100:00", "HH:MM", 100 * H},
      {"01:02:03:ff", "HH:MM:SS:ff", H + 2 * MIN + 3000},  // f is literal here
  };
  for (const ParseCase& c : cases)
    EXPECT_EQ(Timestamp::stringToMillis(c.text, c.format), c.expected)
        << c.text << " in " << c.format;
}

// Single-letter fields take what timeToString writes for them, one or two digits for
// minutes and seconds and any number for hours, also inside another field's expression.
TEST(StringToMillis, SingleLetterFieldsTakeWhatRenderingWrites) {
  const ParseCase cases[] = {
      {"12:34", "M:SS", 12 * MIN + 34000},
      {"5:07", "M:SS", 5 * MIN + 7000},
      {"12:34:56", "H:MM:SS", 12 * H + 34 * MIN + 56000},
      {"123:45", "H:MM", 123 * H + 45 * MIN},
      {"2:3", "M:S", 2 * MIN + 3000},
      {"59:59", "M:S", 59 * MIN + 59000},
  };
  for (const ParseCase& c : cases)
    EXPECT_EQ(Timestamp::stringToMillis(c.text, c.format), c.expected)
        << c.text << " in " << c.format;
}

TEST(StringToMillis, FieldsThatDoNotFitCountZero) {
  const ParseCase cases[] = {
      {"", "#HH:MM:SS-m#", 0},
      {"garbage", "#HH:MM:SS-m#", 0},
      {"#01:75:00-0#", "#HH:MM:SS-m#", H},  // minutes beyond 59 do not match
      {"#99:99:99-9#", "#HH:MM:SS-m#", 99 * H + 900},
      {"1x5", "S.m", 0},                    // the full stop is literal
      {"#01:02:03-4#", "", 0},
      {"abc", "abc", 0},
      {"#01:02:03-4#x", "#HH:MM:SS-m#", 0},  // the whole text must fit
  };
  for (const ParseCase& c : cases)
    EXPECT_EQ(Timestamp::stringToMillis(c.text, c.format), c.expected)
        << c.text << " in " << c.format;
}

TEST(StringToMillis, BadInputGivesDefinedResults) {
  // Hours beyond the 32-bit millisecond range hold at its end instead of overflowing.
  EXPECT_EQ(Timestamp::stringToMillis("99999999999999999999:00", "H:MM"), INT_MAX);
  EXPECT_EQ(Timestamp::stringToMillis("700:00", "H:MM"), INT_MAX);
  EXPECT_EQ(Timestamp::stringToMillis("596:00", "H:MM"), 596 * H);
  // Invalid UTF-8 in the text or in the format is matched byte for byte.
  EXPECT_EQ(Timestamp::stringToMillis(std::string("\xff\xfe#00:00:01-0#"), "#HH:MM:SS-m#"), 0);
  EXPECT_EQ(Timestamp::stringToMillis(std::string("\xff" "12"), std::string("\xff" "HH")),
            12 * H);
  // Brackets that would not balance in an expression are literal characters.
  EXPECT_EQ(Timestamp::stringToMillis("((12", "((HH"), 12 * H);
  EXPECT_EQ(Timestamp::stringToMillis("12]}", "HH]}"), 12 * H);
  // Adjacent fields of variable width on a long digit run: the engine gives up or
  // answers, but the call ends.
  std::string format;
  for (int i = 0; i < 200; ++i) format += "MS";
  Timestamp::stringToMillis(std::string(2000, '1'), format);
  // A very long format.
  std::string longFormat(100000, 'x');
  longFormat += "SS";
  EXPECT_EQ(Timestamp::stringToMillis(std::string(100000, 'x') + "42", longFormat), 42000);
}

// What the editor does with a clicked stamp: find it, read its time and take the offset
// back out; every format with millisecond precision gives the media time back.
TEST(StringToMillis, RoundTripThroughRenderingWithOffsetOnAndOff) {
  const char* formats[] = {"#HH:MM:SS,mmm#", "[H:MM:SS.mmm]", "HH:MM:SS,mmm", "M:S.mmm"};
  const long times[] = {0, 999, 61000, 3599999, 2 * 3600000 + 61001};
  MemoryPrefs prefs;
  prefs.set("OFFSET_NEG", "0");
  prefs.set("OFFSET_TIME", "1500");
  for (const char* offsetOn : {"0", "1"}) {
    prefs.set("OFFSET", offsetOn);
    const long offset = addCurOffsetToTime(0);
    for (const char* format : formats) {
      for (long ms : times) {
        // "M:S" wraps at the hour; only times below an hour go round in it.
        if (std::string(format) == "M:S.mmm" && ms + offset >= 3600000) continue;
        const wxString stamp = timeToString(addCurOffsetToTime(ms), format);
        EXPECT_EQ(Timestamp::stringToMillis(stamp.utf8_string(), format) - offset, ms)
            << format << " " << ms << " offset " << offset;
      }
    }
  }
}

}  // namespace
