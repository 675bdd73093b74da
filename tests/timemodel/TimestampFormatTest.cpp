// Rendering times in time-stamp formats, the time offset, format checks and escaping.
#include "timemodel/Timestamp.h"
#include "timemodel/TimestampUtils.h"

#include "MemoryPrefs.h"

#include <climits>
#include <gtest/gtest.h>

namespace {

// Written as long so that products such as 3000 * H are worked out in long before they reach a
// case row.
constexpr long H = 3600000;
constexpr long MIN = 60000;
// 3600000 + 120000 + 3456 = 3723456 ms. Hour, minute, second and the three millisecond digits all
// differ, so a field rendered in the wrong place shows up in the result.
constexpr long T_1_2_3_456 = 1 * H + 2 * MIN + 3456;

struct RenderCase {
  long ms;
  const char* format;  // UTF-8
  const char* expected;
};

TEST(TimeToString, RendersEveryTokenInManyFormats) {
  // A run of one letter is used up from the left, longest token first: "mmmm" on 599 is "mmm" then
  // "m", giving "599" and "5", and "HHH" on one hour is "01" and "1". Shorter m tokens cut the
  // three-digit value instead of rounding it, so 599 gives "5" and "59". Hours do not wrap at a
  // day, and times below zero render as zero.
  const RenderCase cases[] = {
      {T_1_2_3_456, "#HH:MM:SS-m#", "#01:02:03-4#"},
      {T_1_2_3_456, "HH:MM:SS,mmm", "01:02:03,456"},
      {T_1_2_3_456, "H:MM:SS-m", "1:02:03-4"},
      {T_1_2_3_456, "[M:SS.mm]", "[2:03.45]"},
      {T_1_2_3_456, "(H:MM:SS.m)", "(1:02:03.4)"},
      {T_1_2_3_456, "|↔|H:MM:SS-m", "|↔|1:02:03-4"},
      {T_1_2_3_456, " / HH:MM:SS-m", " / 01:02:03-4"},
      {T_1_2_3_456, "«HH:MM» Zeit", "«01:02» Zeit"},
      {61 * H, "#HH:MM:SS-m#", "#61:00:00-0#"},
      {61 * H, "H", "61"},
      {100 * H, "HH", "100"},
      {3000 * H, "HH:MM", "3000:00"},  // beyond the 32-bit range: hours still unwrapped
      {599, "m mm mmm", "5 59 599"},
      {599, "mmmm", "5995"},
      {599, "mmmmm", "59959"},
      {1 * H, "HHH", "011"},
      {T_1_2_3_456, "Hmm", "145"},
      {59 * MIN + 59999, "M:S", "59:59"},
      {5 * MIN + 7000, "M:S", "5:7"},
      {7000, "SS", "07"},
      {0, "#HH:MM:SS-m#", "#00:00:00-0#"},
      {-500, "#HH:MM:SS-m#", "#00:00:00-0#"},
      {LONG_MIN, "H:MM", "0:00"},
      {T_1_2_3_456, "abc-xyz", "abc-xyz"},
      {T_1_2_3_456, "", ""},
      {T_1_2_3_456, "hh:ss ff", "hh:ss ff"},  // lower-case h, s and f are no tokens here
  };
  for (const RenderCase& c : cases) {
    // Format and expected text are both decoded as UTF-8 explicitly, because a plain char
    // conversion depends on the locale and could spoil "↔" or "«".
    EXPECT_EQ(timeToString(c.ms, wxString::FromUTF8(c.format)), wxString::FromUTF8(c.expected))
        << c.ms << " in " << c.format;
  }
}

TEST(TimeToString, VeryLongFormatRendersEveryToken) {
  wxString format;
  wxString expected;
  // 14 characters repeated 5000 times make a format of 70000 characters, so the rendering must
  // cope with length as well as with repeated tokens.
  for (int i = 0; i < 5000; ++i) {
    format += "[HH:MM:SS.mmm]";
    expected += "[01:02:03.456]";
  }
  EXPECT_EQ(timeToString(T_1_2_3_456, format), expected);
}

TEST(TimestampValue, RendersFramesAndIsoText) {
  // Here f is a token, unlike in timeToString. It stands for the frame within the second, and each
  // f is replaced by itself: 456 ms is frame 11, so "ff" gives "1111". 456 and 999 ms giving 11
  // and 24 fit 25 frames a second, cut to whole frames.
  EXPECT_EQ(Timestamp::millisToString(T_1_2_3_456, "HH:MM:SS:ff"), "01:02:03:1111");
  EXPECT_EQ(Timestamp::millisToString(999, "f"), "24");
  EXPECT_EQ(Timestamp::millisToString(T_1_2_3_456, "#HH:MM:SS-m#"), "#01:02:03-4#");
  // A negative time (also the -1 of a value without a time) renders as 0.
  EXPECT_EQ(Timestamp::millisToString(-1, "HH:MM:SS,mmm"), "00:00:00,000");

  // 3723456 fits an int, so the narrowing cast loses nothing.
  Timestamp stamp(static_cast<int>(T_1_2_3_456));
  EXPECT_EQ(stamp.getMillis(), T_1_2_3_456);
  EXPECT_EQ(stamp.getRenderString(), "#01:02:03-4#");
  EXPECT_EQ(stamp.getIsoString(), L"01:02:03,456");
  EXPECT_NE(stamp.toString().find(L"3723456"), std::wstring::npos);
  // A new format changes the rendered text while the stored time stays: 1 hour, 2 minutes and
  // frame 11.
  stamp.setFormat("H:MM f");
  EXPECT_EQ(stamp.getRenderString(), "1:02 11");

  // Without a time the stamp has no text and no size, whereas millisToString renders the same -1
  // as zeros.
  Timestamp none;
  EXPECT_EQ(none.getMillis(), -1);
  EXPECT_TRUE(none.getRenderString().empty());
  EXPECT_EQ(none.getSize().width, 0);
  EXPECT_EQ(none.getSize().height, 0);
}

// One H, M, S or lower-case m anywhere is enough. Case counts, so "hh:ss" holds no token.
TEST(TimestampFormat, UsableFormatsHoldATokenLetter) {
  EXPECT_TRUE(isGoodTimestampFormat("#HH:MM:SS-m#"));
  EXPECT_TRUE(isGoodTimestampFormat("H"));
  EXPECT_TRUE(isGoodTimestampFormat("xMx"));
  EXPECT_TRUE(isGoodTimestampFormat("S"));
  EXPECT_TRUE(isGoodTimestampFormat("m"));
  EXPECT_FALSE(isGoodTimestampFormat(""));
  EXPECT_FALSE(isGoodTimestampFormat("hh:ss"));
  EXPECT_FALSE(isGoodTimestampFormat(wxString::FromUTF8("[ä.ö]")));
}

TEST(TimestampFormat, EscapesTheFourteenSpecialCharacters) {
  // The input ends in a single backslash and the result in two; the C++ literals double each of
  // them again.
  EXPECT_EQ(escapeRegex(".^$|()[]{}*+?\\"), "\\.\\^\\$\\|\\(\\)\\[\\]\\{\\}\\*\\+\\?\\\\");
  EXPECT_EQ(escapeRegex("#HH:MM:SS-m#/,"), "#HH:MM:SS-m#/,");
  EXPECT_EQ(escapeRegex("ä(ö)"), "ä\\(ö\\)");
  EXPECT_EQ(escapeRegex(""), "");
}

TEST(TimeOffset, AppliesOnlyWhenSwitchedOn) {
  struct Case {
    long ms;
    bool enabled;
    bool negative;
    long offset;
    long expected;
  };
  // The negative flag subtracts the offset, and an offset below zero is taken with its own sign:
  // 3000 + -1000 = 2000. A result below zero is passed on as it is, and a sum beyond the range of
  // long stays at its end.
  const Case cases[] = {
      {3000, false, true, 5000, 3000},    {3000, true, true, 5000, -2000},
      {3000, true, false, 5000, 8000},    {3000, true, false, -1000, 2000},
      {LONG_MAX, true, false, 1, LONG_MAX}, {LONG_MIN, true, true, 1, LONG_MIN},
  };
  for (const Case& c : cases)
    EXPECT_EQ(applyTimeOffset(c.ms, c.enabled, c.negative, c.offset), c.expected) << c.ms;
}

TEST(TimeOffset, ReadsTheThreeSettingsAtEveryCall) {
  // This call has to come before the MemoryPrefs object below exists, since it checks that the
  // time comes back unchanged without one.
  EXPECT_EQ(addCurOffsetToTime(1234), 1234);  // no store at all

  MemoryPrefs prefs;
  prefs.set("OFFSET", "0");
  prefs.set("OFFSET_NEG", "1");
  prefs.set("OFFSET_TIME", "5000");
  EXPECT_EQ(addCurOffsetToTime(3000), 3000);
  // Only "1" switches the offset on; another number counts as off, like "0".
  prefs.set("OFFSET", "2");
  EXPECT_EQ(addCurOffsetToTime(3000), 3000);
  prefs.set("OFFSET", "1");
  EXPECT_EQ(addCurOffsetToTime(3000), -2000);
  prefs.set("OFFSET_NEG", "0");
  EXPECT_EQ(addCurOffsetToTime(3000), 8000);
  // An offset that is not a number counts as 0, even while the offset is switched on.
  prefs.set("OFFSET_TIME", "five");
  EXPECT_EQ(addCurOffsetToTime(3000), 3000);
}

// What a stamp inserted in the editor shows: the media time with the offset applied,
// rendered in the stamp format; an offset beyond the time renders as zero.
TEST(TimeOffset, RenderingWithOffsetOnAndOff) {
  struct Case {
    const char* offsetOn;
    const char* negative;
    const char* offsetMs;
    long mediaMs;
    const char* format;
    const char* expected;
  };
  // Row two: 3723456 + 90000 = 3813456 ms, which is 01:03:33-4; row three subtracts and gives
  // 3633456 ms, 01:00:33-4. In row four 3000 - 5000 = -2000, and the rendering turns that into
  // zeros.
  const Case cases[] = {
      {"0", "0", "90000", T_1_2_3_456, "#HH:MM:SS-m#", "#01:02:03-4#"},
      {"1", "0", "90000", T_1_2_3_456, "#HH:MM:SS-m#", "#01:03:33-4#"},
      {"1", "1", "90000", T_1_2_3_456, "#HH:MM:SS-m#", "#01:00:33-4#"},
      {"1", "1", "5000", 3000, "#HH:MM:SS-m#", "#00:00:00-0#"},
      {"1", "0", "3600000", 59 * MIN, "H:MM:SS-m", "1:59:00-0"},
      {"0", "1", "3600000", 59 * MIN, "H:MM:SS-m", "0:59:00-0"},
      {"1", "0", "250", 599, "HH:MM:SS,mmm", "00:00:00,849"},
  };
  MemoryPrefs prefs;
  for (const Case& c : cases) {
    // The store is shared by the rows, so each row sets all three values and inherits nothing from
    // the one before.
    prefs.set("OFFSET", c.offsetOn);
    prefs.set("OFFSET_NEG", c.negative);
    prefs.set("OFFSET_TIME", c.offsetMs);
    EXPECT_EQ(timeToString(addCurOffsetToTime(c.mediaMs), c.format), c.expected)
        << c.offsetOn << c.negative << " " << c.offsetMs << " " << c.format;
  }
}

}  // namespace
