// Planning the automatic time stamps over small texts: which paragraphs get a start or an
// end stamp, where (in characters) and with which times, and in which order.
#include "timemodel/AutoTimestampPlan.h"

#include <gtest/gtest.h>
#include <wx/string.h>

namespace {

using ParTime = ParTimeManager::ParTime;
using zt::timemodel::PendingStamp;
using zt::timemodel::planAutoTimestamps;

// Entry i starts at (i + 1) seconds and lasts 500 ms.
std::vector<ParTime> entries(int count) {
  std::vector<ParTime> result;
  for (int i = 0; i < count; ++i) {
    result.emplace_back(i + 1, 1000L * (i + 1));
    result.back().addWords(0, {{0, 1}}, 500.0);
  }
  return result;
}

// The text with "<ms>" written where the plan puts each stamp, inserted in the plan's
// order as the editor does; the plan must run from the highest position down.
std::string applied(const std::string& text, const std::vector<PendingStamp>& plan) {
  wxString result = wxString::FromUTF8(text);
  for (size_t i = 0; i < plan.size(); ++i) {
    if (i > 0) {
      EXPECT_LE(plan[i].position, plan[i - 1].position) << "not highest first";
    }
    EXPECT_GE(plan[i].position, 0);
    EXPECT_LE(static_cast<size_t>(plan[i].position), result.length());
    result.insert(static_cast<size_t>(plan[i].position),
                  "<" + std::to_string(plan[i].timeMs) + ">");
  }
  return result.utf8_string();
}

struct PlanCase {
  const char* name;
  std::string text;
  std::vector<std::string> speakers;
  bool atStart;
  bool atEnd;
  int entryCount;
  std::string expected;
};

void PrintTo(const PlanCase& c, std::ostream* os) { *os << c.name; }

class AutoTimestampPlan : public ::testing::TestWithParam<PlanCase> {};

TEST_P(AutoTimestampPlan, PutsStampsWhereTheyAreMissing) {
  const PlanCase& c = GetParam();
  const std::vector<PendingStamp> plan =
      planAutoTimestamps(c.text, entries(c.entryCount), c.speakers, c.atStart, c.atEnd);
  EXPECT_EQ(applied(c.text, plan), c.expected);
}

const std::vector<std::string> NO_NAMES;
const std::vector<std::string> ANN_ANNA = {"Ann", "Anna"};

INSTANTIATE_TEST_SUITE_P(
    Texts, AutoTimestampPlan,
    ::testing::Values(
        PlanCase{"BothPlaces", "one two\nthree", NO_NAMES, true, true, 2,
                 "<1000>one two<1500>\n<2000>three<2500>"},
        PlanCase{"StartOnly", "one\ntwo", NO_NAMES, true, false, 2, "<1000>one\n<2000>two"},
        PlanCase{"EndOnly", "one\ntwo", NO_NAMES, false, true, 2, "one<1500>\ntwo<2500>"},
        PlanCase{"NeitherPlace", "one\ntwo", NO_NAMES, false, false, 2, "one\ntwo"},
        // Blank pieces and CR LF only move the positions on; entries pair with the
        // non-empty paragraphs.
        PlanCase{"BlankLinesAndCrLf", "one\r\n\r\ntwo\n\nthree", NO_NAMES, true, true, 3,
                 "<1000>one<1500>\r\n\r\n<2000>two<2500>\n\n<3000>three<3500>"},
        PlanCase{"MoreParagraphsThanEntries", "one\ntwo\nthree", NO_NAMES, true, true, 2,
                 "<1000>one<1500>\n<2000>two<2500>\nthree"},
        PlanCase{"NoEntries", "one", NO_NAMES, true, true, 0, "one"},
        // Stamps of any format count, after leading and before trailing white space.
        PlanCase{"StampsOfOtherFormats",
                 "[00:01:02.5] a\n  (1:2:3) b\nc 12:30:45\nd #00:00:09-1#  \ne 1.2.3,456!",
                 NO_NAMES, true, true, 5,
                 "[00:01:02.5] a<1500>\n  (1:2:3) b<2500>\n<3000>c 12:30:45\n"
                 "<4000>d #00:00:09-1#  \n<5000>e 1.2.3,456!"},
        PlanCase{"StampInTheMiddleCountsForNeither", "a 00:01:02 b", NO_NAMES, true, true, 1,
                 "<1000>a 00:01:02 b<1500>"},
        PlanCase{"TwoFieldsAreNoStamp", "12:30 a\nb 12:30", NO_NAMES, true, true, 2,
                 "<1000>12:30 a<1500>\n<2000>b 12:30<2500>"},
        // The longest name wins; the start stamp goes right after the name.
        PlanCase{"AnnaBeforeAnn", "Anna said\nAnn said", ANN_ANNA, true, false, 2,
                 "Anna<1000> said\nAnn<2000> said"},
        PlanCase{"NameFollowedBySeparator", "Ann: text", ANN_ANNA, true, true, 1,
                 "Ann<1000>: text<1500>"},
        // A stamp behind the name's separators is the paragraph's start stamp.
        PlanCase{"StampAfterNameAndColon", "Ann: #00:00:01-0# text\nAnna,  1:02:03 x",
                 ANN_ANNA, true, false, 2, "Ann: #00:00:01-0# text\nAnna,  1:02:03 x"},
        // Without the start place, names play no part.
        PlanCase{"NamesIgnoredWithoutStart", "Ann: 00:00:01 text", ANN_ANNA, false, true, 1,
                 "Ann: 00:00:01 text<1500>"},
        PlanCase{"NameRunningIntoAWord", "Annabel said", ANN_ANNA, true, false, 1,
                 "<1000>Annabel said"},
        // A paragraph of nothing but a name: the start stamp ends up in front of the end
        // stamp at the same place.
        PlanCase{"NameOnlyParagraph", "Ann\nAnna:", ANN_ANNA, true, true, 2,
                 "Ann<1000><1500>\nAnna<2000>:<2500>"},
        PlanCase{"NonAscii", "Ünïcödé wörds\n\xce\x91\xce\xbb\xcf\x86\xce\xb1 \xf0\x9f\x98\x80",
                 {"Ünïcödé"}, true, true, 2,
                 "Ünïcödé<1000> wörds<1500>\n<2000>\xce\x91\xce\xbb\xcf\x86\xce\xb1 "
                 "\xf0\x9f\x98\x80<2500>"},
        // A byte of a UTF-8 sequence behind a stamp (U+0145 ends in 0x85) is no line end.
        PlanCase{"Utf8ByteAfterStamp", "a 12:30:45\xc5\x85", NO_NAMES, false, true, 1,
                 "a 12:30:45\xc5\x85<1500>"},
        PlanCase{"WhiteSpaceOnlyParagraphIsAParagraph", "  \none", NO_NAMES, true, true, 2,
                 "<1000>  <1500>\n<2000>one<2500>"}),
    [](const ::testing::TestParamInfo<PlanCase>& info) { return std::string(info.param.name); });

}  // namespace
