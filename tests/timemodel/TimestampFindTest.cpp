// Finding, testing for and removing stamps in text, and the estimator's expression.
#include "timemodel/Timestamp.h"
#include "timemodel/TimestampUtils.h"

#include <boost/regex.hpp>
#include <gtest/gtest.h>

namespace {

wxString u(const char* utf8) { return wxString::FromUTF8(utf8); }

struct FindCase {
  const char* text;  // UTF-8
  int start;
  const char* format;
  int position;
  const char* found;
  long ms;
};

// Each case's stamp is found at its position, with its text and value.
template <size_t N>
void expectFinds(const FindCase (&cases)[N]) {
  for (const FindCase& c : cases) {
    wxString found;
    long ms = -1;
    EXPECT_EQ(findTimeStamp(u(c.text), c.start, u(c.format), found, ms), c.position) << c.text;
    EXPECT_EQ(found, u(c.found)) << c.text;
    EXPECT_EQ(ms, c.ms) << c.text;
  }
}

TEST(FindTimeStamp, PositionsCountCharactersNotBytes) {
  const FindCase cases[] = {
      {"äö #00:00:01-0#", 0, "#HH:MM:SS-m#", 3, "#00:00:01-0#", 1000},
      {"😀 €#00:01:00-5#", 0, "#HH:MM:SS-m#", 3, "#00:01:00-5#", 60500},
      {"#00:00:01-0# x #00:00:02-0#", 0, "#HH:MM:SS-m#", 0, "#00:00:01-0#", 1000},
      {"#00:00:01-0# x #00:00:02-0#", 1, "#HH:MM:SS-m#", 15, "#00:00:02-0#", 2000},
      {"#00:00:01-0# x #00:00:02-0#", -7, "#HH:MM:SS-m#", 0, "#00:00:01-0#", 1000},
      {"Grüße «01:02» und", 2, "«HH:MM»", 6, "«01:02»", 3720000},
      {"at [01:02:03.4] now", 0, "[HH:MM:SS.m]", 3, "[01:02:03.4]", 3723400},
      {"x (01:02 y", 0, "(HH:MM", 2, "(01:02", 3720000},
      {"a #99:99:99-9# b", 0, "#HH:MM:SS-m#", 2, "#99:99:99-9#", 356400900},
      {"0:01:02,345", 0, "H:MM:SS,mmm", 0, "0:01:02,345", 62345},
  };
  expectFinds(cases);
}

// "H" takes any number of digits and "M"/"S" one or two, so a stamp with a two-digit
// single-letter field is found whole and not from its second digit.
TEST(FindTimeStamp, SingleLetterFieldsAreFoundWhole) {
  const FindCase cases[] = {
      {"12:34", 0, "M:SS", 0, "12:34", 754000},
      {"Zeit 5:07 und", 0, "M:SS", 5, "5:07", 307000},
      {"12:34:56", 0, "H:MM:SS", 0, "12:34:56", 45296000},
      {"(123:04:05.6)", 0, "(H:MM:SS.m)", 0, "(123:04:05.6)", 442800000 + 245600},
      {"t=7:3", 0, "M:S", 2, "7:3", 423000},
  };
  expectFinds(cases);
}

TEST(FindTimeStamp, NothingFoundLeavesTheOutParametersAlone) {
  const FindCase cases[] = {
      {"no stamp here", 0, "#HH:MM:SS-m#", -1, "", 0},
      {"#00:00:01-0#", 1, "#HH:MM:SS-m#", -1, "", 0},
      {"#00:00:01-0#", 12, "#HH:MM:SS-m#", -1, "", 0},
      {"#00:00:01-0#", 500, "#HH:MM:SS-m#", -1, "", 0},
      {"1x5", 0, "S.m", -1, "", 0},  // the full stop stands for itself
      {"", 0, "#HH:MM:SS-m#", -1, "", 0},
      {"#0:00:01-0#", 0, "#HH:MM:SS-m#", -1, "", 0},
  };
  for (const FindCase& c : cases) {
    wxString found = "untouched";
    long ms = -1;
    EXPECT_EQ(findTimeStamp(u(c.text), c.start, u(c.format), found, ms), -1) << c.text;
    EXPECT_EQ(found, "untouched");
    EXPECT_EQ(ms, -1);
  }
  EXPECT_TRUE(isTimeStampExisting("a #00:00:01-0#", 0, "#HH:MM:SS-m#"));
  EXPECT_TRUE(isTimeStampExisting("a #00:00:01-0#", 2, "#HH:MM:SS-m#"));
  EXPECT_FALSE(isTimeStampExisting("a #00:00:01-0#", 3, "#HH:MM:SS-m#"));
  EXPECT_FALSE(isTimeStampExisting("a #00:00:01-0#", 0, "[HH:MM:SS]"));
}

TEST(FindTimeStamp, FormatsWithoutTokensAndOtherBadInput) {
  wxString found;
  long ms = -1;
  // The empty format matches an empty stretch at the start position.
  EXPECT_EQ(findTimeStamp("abc", 1, "", found, ms), 1);
  EXPECT_EQ(found, "");
  EXPECT_EQ(ms, 0);
  EXPECT_EQ(findTimeStamp("abc", 3, "", found, ms), -1);
  // A format without tokens finds its literal text, worth 0 ms.
  ms = -1;
  EXPECT_EQ(findTimeStamp("xxabcxx", 0, "abc", found, ms), 2);
  EXPECT_EQ(ms, 0);
  // Unbalanced brackets and other special characters are literal.
  for (const char* format : {"(HH", "HH)", "[HH", "{HH", "HH\\", "HH*+?", "^HH$", "H|M"}) {
    const wxString stamp = timeToString(3600000, format);
    ms = -1;
    EXPECT_EQ(findTimeStamp("x " + stamp, 0, format, found, ms), 2) << format;
    EXPECT_EQ(found, stamp) << format;
    EXPECT_EQ(ms, 3600000) << format;
  }
  // A very long format still finds its stamps.
  const wxString longFormat = wxString(wxUniChar('x'), 20000) + "HH:MM";
  ms = -1;
  EXPECT_EQ(findTimeStamp("ab" + timeToString(7200000, longFormat), 0, longFormat, found, ms),
            2);
  EXPECT_EQ(ms, 7200000);
  // Adjacent variable-width fields over a long digit run: the search ends, found or not.
  wxString pathological;
  for (int i = 0; i < 300; ++i) pathological += "MS";
  findTimeStamp(wxString(wxUniChar('7'), 5000), 0, pathological, found, ms);
  removeTimeStamps(wxString(wxUniChar('7'), 5000), pathological, true);
  wxString digitSeparated;
  for (int i = 0; i < 300; ++i) digitSeparated += "H1";
  findTimeStamp(wxString(wxUniChar('1'), 5000), 0, digitSeparated, found, ms);
}

TEST(FindTimeStamp, AFormatWithoutUtf8FormFindsAndRemovesNothing) {
  // Lenient decoding can put a code point beyond U+10FFFF or a lone surrogate into a format.
  for (wchar_t bad : {wchar_t(0x110000), wchar_t(0xD800)}) {
    wxString format = "HH:MM";
    format += wxUniChar(static_cast<wxUint32>(bad));
    wxString found = "unset";
    long ms = -1;
    EXPECT_EQ(findTimeStamp("01:02x and more", 0, format, found, ms), -1);
    EXPECT_EQ(found, "unset");
    EXPECT_EQ(ms, -1);
    EXPECT_FALSE(isTimeStampExisting("01:02x", 0, format));
    EXPECT_EQ(removeTimeStamps("a 01:02x b", format, false), "a 01:02x b");
    EXPECT_EQ(timeFormatToRegexStr(format), "");
    std::string utf8 = "unset";
    EXPECT_FALSE(timestampFormatToUtf8(format, utf8));
    EXPECT_EQ(utf8, "");
  }
}

// Fields written side by side cannot all vary in width: the first one that may does.
TEST(FindTimeStamp, SideBySideFieldsShareOneVariableWidth) {
  const FindCase cases[] = {
      {"x 123 y", 0, "MSS", 2, "123", 83000},
      {"x 1223 y", 0, "MSS", 2, "1223", 743000},
      {"x 1:234 y", 0, "H:MSS", 2, "1:234", 3600000 + 2 * 60000 + 34000},
      {"x 5_12 y", 0, "H_HH", 2, "5_12", 5 * 3600000},
  };
  expectFinds(cases);
}

TEST(RemoveTimeStamps, RemovesOrBlanksEveryStampInMultiByteText) {
  struct Case {
    const char* text;
    const char* format;
    const char* erased;
    const char* blanked;  // "_" marks a blank
  };
  const Case cases[] = {
      {"Grüße #00:00:01-0##00:00:02-0# und 😀 #00:00:03-0#.", "#HH:MM:SS-m#",
       "Grüße  und 😀 .", "Grüße ________________________ und 😀 ____________."},
      {"at 12:34 and 5:07", "M:SS", "at  and ", "at _____ and ____"},
      {"[1:02:03.4][0:00:01.0]x", "[H:MM:SS.m]", "x", "______________________x"},
      {"no stamps", "#HH:MM:SS-m#", "no stamps", "no stamps"},
      {"", "#HH:MM:SS-m#", "", ""},
      {"äöü #00:00:01-0#", "", "äöü #00:00:01-0#", "äöü #00:00:01-0#"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(removeTimeStamps(u(c.text), u(c.format), false), u(c.erased)) << c.text;
    const wxString blanked = removeTimeStamps(u(c.text), u(c.format), true);
    wxString expected = u(c.blanked);
    expected.Replace("_", " ");  // one per blanked character, to keep the cases readable
    EXPECT_EQ(blanked, expected) << c.text;
    EXPECT_EQ(blanked.length(), u(c.text).length());
  }
}

// The one-pass removal gives what searching again at the place of each removed stamp
// gives, also where a stamp reappears once the one before it is gone.
TEST(RemoveTimeStamps, AgreesWithRemovingOneStampAtATime) {
  auto removeOneByOne = [](wxString text, const wxString& format, bool blank) {
    int pos = 0;
    wxString found;
    long ms;
    for (int guard = 0; guard < 1000; ++guard) {
      pos = findTimeStamp(text, pos, format, found, ms);
      if (pos < 0 || found.empty()) break;
      if (blank)
        text.replace(pos, found.length(), wxString(wxUniChar(' '), found.length()));
      else
        text.erase(pos, found.length());
    }
    return text;
  };
  const struct {
    const char* text;
    const char* format;
  } cases[] = {
      {"#00:0#00:00:01-0#0:01-0# tail", "#HH:MM:SS-m#"},
      {"  1234 x  5678", "  HH"},
      {"12:3412:34:56 ab", "HH:MM"},
      {"ä 1:2:3 ö 4:5", "H:M"},
  };
  for (const auto& c : cases) {
    for (bool blank : {false, true}) {
      EXPECT_EQ(removeTimeStamps(u(c.text), u(c.format), blank),
                removeOneByOne(u(c.text), u(c.format), blank))
          << c.text << (blank ? " blank" : " erase");
    }
  }
}

TEST(RemoveTimeStamps, EndsForFormatsThatMatchNothingOrOnlySpaces) {
  EXPECT_EQ(removeTimeStamps("a   b", "   ", true), "a   b");
  EXPECT_EQ(removeTimeStamps("a   b", "   ", false), "ab");
  EXPECT_EQ(removeTimeStamps("abc", "", true), "abc");
  EXPECT_EQ(removeTimeStamps("abc", "", false), "abc");
}

TEST(TimeFormatToRegexStr, EscapesLiteralsAndWidensSingleLetters) {
  const struct {
    const char* format;
    const char* expected;
  } cases[] = {
      {"#HH:MM:SS-m#", "#[0-9]{2}:[0-5][0-9]:[0-5][0-9]-[0-9]+#"},
      {"HH:MM:SS,mmm", "[0-9]{2}:[0-5][0-9]:[0-5][0-9],[0-9]{3}"},
      {"[H:MM:SS.m]", "\\[[0-9]+:[0-5][0-9]:[0-5][0-9]\\.[0-9]+\\]"},
      {"(HH:MM", "\\([0-9]{2}:[0-5][0-9]"},
      {"M:S mm", "[0-9]+:[0-9]+ [0-9]{2}"},
      {"«HH»", "«[0-9]{2}»"},
      {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(timeFormatToRegexStr(u(c.format)), c.expected) << c.format;
}

TEST(TimeFormatToRegexStr, ExpressionsCompileAndMatchTheirStamps) {
  for (const char* format :
       {"#HH:MM:SS-m#", "[H:MM:SS.m]", "(HH:MM", "HH)", "S.m", "{H}|*+?^$\\", "«M:SS»"}) {
    const std::string pattern = timeFormatToRegexStr(u(format));
    boost::regex re;
    ASSERT_NO_THROW(re.assign(pattern)) << format;
    const std::string stamp = timeToString(3723456, u(format)).utf8_string();
    EXPECT_TRUE(boost::regex_match(stamp, re)) << format << " " << stamp;
  }
  const boost::regex fullStop(timeFormatToRegexStr("S.m"));
  EXPECT_FALSE(boost::regex_match(std::string("1x5"), fullStop));
}

}  // namespace
