// The transcript panel's rules that need no window: zoom steps, paragraph numbering,
// speaker names at paragraph starts, time-stamp format detection, tabs in fixed width.
#include "editor/PanelTabRules.h"
#include "editor/ParagraphNumbering.h"
#include "editor/SpeakerParagraphs.h"
#include "editor/TimestampFormatDetection.h"
#include "editor/ZoomSteps.h"

#include <gtest/gtest.h>

using namespace ZoomSteps;

TEST(ZoomSteps, TableLookupsBothWays) {
  const int steps[] = {-2, -1, 0, 1, 2, 3, 4, 5};
  const int offsets[] = {-2, -1, 0, 4, 8, 12, 16, 20};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(offsets[i], offsetForStep(steps[i]));
    EXPECT_EQ(steps[i], stepForOffset(offsets[i]));
    EXPECT_TRUE(isStepExisting(steps[i]));
  }
  EXPECT_EQ(NO_ZOOM, offsetForStep(6));
  EXPECT_EQ(NO_ZOOM, offsetForStep(-3));
  EXPECT_FALSE(isStepExisting(7));
  EXPECT_EQ(NO_ZOOM, stepForOffset(5));
  EXPECT_EQ(NO_ZOOM, stepForOffset(NO_ZOOM));
}

TEST(ZoomSteps, NeighboursStopAtTheEnds) {
  EXPECT_EQ(4, neighbourOffset(0, 1));
  EXPECT_EQ(-1, neighbourOffset(0, -1));
  EXPECT_EQ(NO_ZOOM, neighbourOffset(20, 1));
  EXPECT_EQ(NO_ZOOM, neighbourOffset(-2, -1));
  // A fitted offset that no step has moves nowhere.
  EXPECT_EQ(NO_ZOOM, neighbourOffset(5, 1));
}

TEST(ZoomSteps, NearestStepTakesTheHigherOnATie) {
  EXPECT_EQ(0, nearestStep(0));
  EXPECT_EQ(1, nearestStep(2));   // 0 and 4 equally far
  EXPECT_EQ(1, nearestStep(3));
  EXPECT_EQ(5, nearestStep(100));
  EXPECT_EQ(-2, nearestStep(-50));
}

TEST(ZoomSteps, MinimumOffsetKeepsTheSmallestFontAboveZero) {
  EXPECT_EQ(-2, minOffsetForSmallestFont(12));
  EXPECT_EQ(-2, minOffsetForSmallestFont(3));
  EXPECT_EQ(-1, minOffsetForSmallestFont(2));
  EXPECT_EQ(0, minOffsetForSmallestFont(1));
  // No size read at all limits nothing.
  EXPECT_EQ(-2, minOffsetForSmallestFont(0));
}

TEST(ParagraphNumbering, EmptyPiecesGetNoNumberAndPositionsCountCharacters) {
  // CR LF leaves an empty piece; "ü" is two bytes but one character.
  const std::string text = "A: \xC3\xBC" "ber\n\nword\r\nB: x\n";
  const auto paragraphs = numberParagraphs(text);
  ASSERT_EQ(3u, paragraphs.size());
  EXPECT_EQ(1, paragraphs[0].number);
  EXPECT_EQ(0, paragraphs[0].charStart);
  EXPECT_EQ(7, paragraphs[0].charLength);
  EXPECT_EQ(8u, paragraphs[0].byteLength);
  EXPECT_EQ(2, paragraphs[1].number);
  EXPECT_EQ(9, paragraphs[1].charStart);  // 7 + LF + empty + LF
  EXPECT_EQ("word", text.substr(paragraphs[1].byteStart, paragraphs[1].byteLength));
  EXPECT_EQ(3, paragraphs[2].number);
  EXPECT_EQ(15, paragraphs[2].charStart);  // "word" CR LF
  EXPECT_TRUE(numberParagraphs("").empty());
  EXPECT_TRUE(numberParagraphs("\n\r\n").empty());
}

TEST(SpeakerParagraphs, LongestMatchingNameWinsAndASeparatorMustFollow) {
  const std::vector<std::string> names = {"Ann", "Anna", "Bob", "Ann"};
  const std::string text =
      "Anna: hi\nAnn, hello\nAnnabel: no one\n\nnothing\nBob.yes\nAnn";
  const auto matches = matchSpeakerNames(text, numberParagraphs(text), names);
  const std::vector<std::pair<int, int>> expected = {{1, 1}, {2, 0}, {5, 2}};
  EXPECT_EQ(expected, matches);
}

TEST(SpeakerParagraphs, NameEndingInASeparatorNeedsNoFurtherOne) {
  const std::vector<std::string> names = {"Dr.", "Dr. Who"};
  const std::string text = "Dr.x\nDr. Who: yes\nDr. Whom";
  const auto matches = matchSpeakerNames(text, numberParagraphs(text), names);
  // "Dr. Whom" begins with "Dr." (which needs nothing after it), not with "Dr. Who" + separator.
  const std::vector<std::pair<int, int>> expected = {{1, 0}, {2, 1}, {3, 0}};
  EXPECT_EQ(expected, matches);
}

TEST(SpeakerParagraphs, ParagraphsBeginningWithTheNameAmongTheAssignedOnes) {
  const std::string text = "Anna: a\nAnna: b\nother\n\nAnna: c\nAnn: d";
  const auto paragraphs = numberParagraphs(text);
  const auto found = paragraphsBeginningWith(text, paragraphs, {5, 1, 3, 4}, "Anna");
  ASSERT_EQ(2u, found.size());
  EXPECT_EQ(1, found[0].number);
  EXPECT_EQ(4, found[1].number);
  EXPECT_EQ(23, found[1].charStart);
  EXPECT_EQ(3u, paragraphsBeginningWith(text, paragraphs, {1, 2, 3}, "").size());
}

namespace {
std::string repeat(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}
}  // namespace

TEST(TimestampFormatDetection, CandidatesBecomeFormats) {
  const std::pair<const char*, const char*> cases[] = {
      {"#01:02:03-4#", "#HH:MM:SS-m#"}, {"1:23:45", "H:MM:SS"},
      {"12:34.5", "MM:SS.m"},           {"12:34", "MM:SS"},
      {"(01:02:03.450)", "(HH:MM:SS.mmm)"}, {"1:2", "M:S"},
      {"hello", ""},
  };
  for (const auto& [candidate, format] : cases) EXPECT_EQ(format, formatOfCandidate(candidate)) << candidate;
}

TEST(TimestampFormatDetection, MostFrequentFormatWithTheMinutesSecondsThreshold) {
  struct Case {
    std::string text;
    TimestampFormatGuess::Outcome outcome;
    std::string format;
  };
  const Case cases[] = {
      {"no digits at all", TimestampFormatGuess::NO_CANDIDATES, ""},
      {repeat("word 12:34 word ", 9), TimestampFormatGuess::NOT_A_FORMAT, "MM:SS"},
      {repeat("word 12:34 word ", 10), TimestampFormatGuess::RECOGNIZED, "MM:SS"},
      {repeat("Ann: #00:01:02-3# text\n", 5) + "at 12:34 then", TimestampFormatGuess::RECOGNIZED,
       "#HH:MM:SS-m#"},
      // Equal counts: "#..." sorts before "(...".
      {repeat("(00:01:02) x #00:01:02# y ", 3), TimestampFormatGuess::RECOGNIZED, "#HH:MM:SS#"},
      {"1.2", TimestampFormatGuess::NOT_A_FORMAT, "M.S"},
  };
  for (const auto& c : cases) {
    const auto guess = detectTimestampFormat(c.text);
    EXPECT_EQ(c.outcome, guess.outcome) << c.text;
    EXPECT_EQ(c.format, guess.format) << c.text;
  }
}

TEST(TimestampFormatDetection, RegexCharactersInTheTextAreOnlyData) {
  // Brackets, backslashes and quantifier characters around the stamps change nothing.
  const std::string text = repeat("[(*+?\\ 01:02:03 $^|{}] ", 4);
  const auto guess = detectTimestampFormat(text);
  EXPECT_EQ(TimestampFormatGuess::RECOGNIZED, guess.outcome);
  EXPECT_EQ("HH:MM:SS", guess.format);
}

TEST(PanelTabRules, TabKeyAndExpansionTables) {
  // (line length, spaces) with 62 characters per line.
  const std::pair<int, int> keyCases[] = {{10, 2}, {12, 4}, {60, 2}, {62, 4}, {0, 4}, {59, 3}};
  for (const auto& [length, spaces] : keyCases)
    EXPECT_EQ(spaces, PanelTabRules::spacesForTabKey(length, 62)) << length;
  EXPECT_EQ(3, PanelTabRules::spacesForTabAt(5, 62));
  EXPECT_EQ(2, PanelTabRules::spacesForTabAt(60, 62));
  EXPECT_EQ(3, PanelTabRules::spacesForTabAt(62 + 5, 62));  // wrapped line
}

TEST(PanelTabRules, ExpansionMeasuresFromTheStartOfEachLine) {
  // Second line: the tab at column 1 takes 3 spaces, however long the first line was.
  const auto plan = PanelTabRules::planTabExpansion("abcde\tx\ny\tz\t", 62);
  ASSERT_EQ(3u, plan.size());
  EXPECT_EQ(5, plan[0].position);
  EXPECT_EQ(3, plan[0].spaces);
  // "abcde   x\n" is 10 characters; "y" then the tab.
  EXPECT_EQ(11, plan[1].position);
  EXPECT_EQ(3, plan[1].spaces);
  // "y   z" then the tab at column 5.
  EXPECT_EQ(15, plan[2].position);
  EXPECT_EQ(3, plan[2].spaces);
}
