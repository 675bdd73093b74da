// The paragraph-time computation and the estimator's queries on small texts.
#include "timemodel/ParTimeManager.h"
#include "timemodel/TimestampUtils.h"

#include <climits>
#include <gtest/gtest.h>

namespace {

using ParTime = ParTimeManager::ParTime;
using Ranges = std::vector<std::pair<int, int>>;

// Expression and format are derived from one UTF-8 string, so they agree by default. Tests of bad
// expressions overwrite stampRegex afterwards and leave the rest as it is.
ParTimeSettings settingsFor(const char* format = "#HH:MM:SS-m#", long offsetMs = 0,
                            std::vector<std::string> speakers = {}) {
  ParTimeSettings settings;
  settings.stampRegex = timeFormatToRegexStr(wxString::FromUTF8(format));
  settings.stampFormat = format;
  settings.offsetMs = offsetMs;
  settings.speakerNames = std::move(speakers);
  return settings;
}

// A media length of -1 stands for an unknown length. No cancel callback is passed, so the optional
// must hold a value, even for an empty text.
std::vector<ParTime> compute(const std::string& text, long mediaLength,
                             const ParTimeSettings& settings = settingsFor()) {
  std::optional<std::vector<ParTime>> result =
      ParTimeManager::computeParTimes(text, mediaLength, settings);
  EXPECT_TRUE(result.has_value());
  // The check above does not end the test, so a missing result becomes an empty vector instead of
  // being dereferenced.
  return result ? *result : std::vector<ParTime>();
}

// Every word's range as (start, length), across the entry's groups.
Ranges rangesOf(const ParTime& entry) {
  // The borders between groups are lost here, which suits tests that care about the words and not
  // about how stamps or pauses divide them.
  Ranges ranges;
  for (const ParTime::Words& group : entry.words)
    ranges.insert(ranges.end(), group.positions.begin(), group.positions.end());
  return ranges;
}

TEST(ParTimeCalculation, WithoutStampsOrLengthEveryWordTakesTheDefault) {
  const std::vector<ParTime> entries = compute("one two three\nfour five", -1);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].paragraph, 1);
  EXPECT_EQ(entries[0].startMs, 0);
  // A word's range includes the white space before it: "two" begins at column 3, right behind
  // "one", and is 4 long. The ranges therefore join without gaps.
  EXPECT_EQ(rangesOf(entries[0]), (Ranges{{0, 3}, {3, 4}, {7, 6}}));
  EXPECT_DOUBLE_EQ(entries[0].words[0].msPerWord, ParTimeManager::DEFAULT_MS_PER_WORD);
  EXPECT_EQ(entries[0].getLength(), 1110);  // 3 x 370.3, truncated
  EXPECT_EQ(entries[1].paragraph, 2);
  // The next paragraph starts at the truncated length of the one before, 1110 and not 1110.9.
  EXPECT_EQ(entries[1].startMs, 1110);
  EXPECT_EQ(rangesOf(entries[1]), (Ranges{{0, 4}, {4, 5}}));
  // Two words at 370.3 ms make 740.6, truncated to 740.
  EXPECT_EQ(entries[1].getLength(), 740);
}

TEST(ParTimeCalculation, AKnownMediaLengthSpreadsTheWordsOverIt) {
  const std::vector<ParTime> entries = compute("one two three\nfour five", 10000);
  ASSERT_EQ(entries.size(), 2u);
  // With no stamps the whole text is one stretch, shared by the words of both paragraphs: 10000 /
  // 5 = 2000 ms each.
  EXPECT_DOUBLE_EQ(entries[0].words[0].msPerWord, 2000.0);
  EXPECT_EQ(entries[0].startMs, 0);
  EXPECT_EQ(entries[0].getLength(), 6000);
  EXPECT_EQ(entries[1].startMs, 6000);
  EXPECT_EQ(entries[1].getLength(), 4000);
}

TEST(ParTimeCalculation, PositionsCountCharacters) {
  const std::vector<ParTime> entries = compute("Grüße an 😀 alle", -1);
  ASSERT_EQ(entries.size(), 1u);
  // "Grüße" is 5 characters but 7 bytes in UTF-8, and the emoji counts as one, so with its leading
  // blank it is 2 long. Counting bytes or UTF-16 units would shift all ranges behind it.
  EXPECT_EQ(rangesOf(entries[0]), (Ranges{{0, 5}, {5, 3}, {8, 2}, {10, 5}}));
}

TEST(ParTimeCalculation, TextStartingWithAStampStartsAtItsTime) {
  const std::vector<ParTime> entries = compute("#00:00:10-0# Hello world", -1);
  ASSERT_EQ(entries.size(), 1u);
  // No word precedes the stamp, so it sets the start of the entry instead of ending a stretch.
  EXPECT_EQ(entries[0].startMs, 10000);
  // The stamp fills columns 0 to 11. It is no word itself, but the columns behind it count on from
  // 12.
  EXPECT_EQ(rangesOf(entries[0]), (Ranges{{12, 6}, {18, 6}}));
  EXPECT_EQ(entries[0].getLength(), 740);
}

TEST(ParTimeCalculation, AParagraphHoldingOnlyAStampHasNoWords) {
  ParTimeManager manager("#HH:MM:SS-m#");
  manager.calcParTimes("Intro words\n#00:00:05-0#\nNext para here", -1, settingsFor());
  const std::vector<ParTime> entries = manager.getParTimes();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].startMs, 0);
  // A stretch can end in a later paragraph: the two words here share the 5000 ms up to the stamp
  // on the next line.
  EXPECT_EQ(entries[0].getLength(), 5000);
  EXPECT_EQ(entries[1].paragraph, 2);
  EXPECT_EQ(entries[1].startMs, 5000);
  // Without words the entry has no length, so the third paragraph starts at 5000 as well.
  EXPECT_TRUE(entries[1].words.empty());
  EXPECT_EQ(entries[2].paragraph, 3);
  EXPECT_EQ(entries[2].startMs, 5000);
  // All three entries cover 5000 ms; the highest one answers.
  const ParTimeManager::WordPosition word = manager.getWordPositionForTime(5000);
  EXPECT_EQ(word.entryIndex, 2);
  EXPECT_EQ(word.wordStart, 0);
  EXPECT_EQ(word.wordEnd, 4);
}

// Stamps at 10 s, 20 s, 15 s and 30 s: the stretches end at 10, 15 and 30 s; the 20 s
// stamp lies inside the second stretch, whose words share its 5 seconds.
TEST(ParTimeCalculation, StampsGoingBackInTimeBoundTheStretchesTheyEnd) {
  ParTimeManager manager("#HH:MM:SS-m#");
  manager.calcParTimes("a #00:00:10-0# b #00:00:20-0# c #00:00:15-0# d #00:00:30-0# e", -1,
                       settingsFor());
  const std::vector<ParTime> entries = manager.getParTimes();
  ASSERT_EQ(entries.size(), 1u);
  const ParTime& entry = entries[0];
  // The groups are "a", then "b" with "c", then "d", then "e". The 20 s stamp opens no group of
  // its own.
  ASSERT_EQ(entry.words.size(), 4u);
  EXPECT_EQ(entry.words[0].positions, (Ranges{{0, 1}}));
  EXPECT_DOUBLE_EQ(entry.words[0].msPerWord, 10000.0);
  // Columns go on behind the stamp: " b" really starts at column 14.
  EXPECT_EQ(entry.words[1].positions, (Ranges{{14, 2}, {29, 2}}));
  // From 10 s to 15 s there are 5000 ms for two words.
  EXPECT_DOUBLE_EQ(entry.words[1].msPerWord, 2500.0);
  EXPECT_EQ(entry.words[2].positions, (Ranges{{44, 2}}));
  EXPECT_DOUBLE_EQ(entry.words[2].msPerWord, 15000.0);
  EXPECT_EQ(entry.words[3].positions, (Ranges{{59, 2}}));
  // 10000 + 2 x 2500 + 15000 + 370.3, truncated. "e" stands behind the last stamp with no media
  // length known, so it takes the default rate.
  EXPECT_EQ(entry.getLength(), 30370);

  EXPECT_EQ(manager.getTimeForTextPosition(0, 15), 10000);  // "b"
  EXPECT_EQ(manager.getTimeForTextPosition(0, 30), 12500);  // "c"
  EXPECT_EQ(manager.getTimeForTextPosition(0, 45), 15000);  // "d"
  // "c" runs from 12500 to 15000 ms, so 13000 falls inside it. Its range starts at 29 and is 2
  // long, which puts the end, one past the last column, at 31.
  const ParTimeManager::WordPosition word = manager.getWordPositionForTime(13000);
  EXPECT_EQ(word.entryIndex, 0);
  EXPECT_EQ(word.wordStart, 29);
  EXPECT_EQ(word.wordEnd, 31);
}

TEST(ParTimeCalculation, OfTwoEqualStampsTheSecondBoundsTheStretch) {
  const std::vector<ParTime> entries =
      compute("x #00:00:10-0# y #00:00:10-0# z", 20000);
  ASSERT_EQ(entries.size(), 1u);
  ASSERT_EQ(entries[0].words.size(), 2u);
  EXPECT_EQ(entries[0].words[0].positions, (Ranges{{0, 1}, {14, 2}}));
  // The stretch runs to the second 10 s stamp, so "x" and "y" share the 10000 ms. If the first
  // stamp ended it, "y" would be left with no time at all.
  EXPECT_DOUBLE_EQ(entries[0].words[0].msPerWord, 5000.0);
  EXPECT_EQ(entries[0].words[1].positions, (Ranges{{29, 2}}));
  // The last stretch runs from the 10 s stamp to the media length of 20 s and holds only "z".
  EXPECT_DOUBLE_EQ(entries[0].words[1].msPerWord, 10000.0);
}

TEST(ParTimeCalculation, PauseMarksTakeTheirOwnTime) {
  const std::vector<ParTime> dots = compute("Hello (...) world #00:00:10-0#", -1);
  ASSERT_EQ(dots.size(), 1u);
  ASSERT_EQ(dots[0].words.size(), 3u);
  EXPECT_EQ(dots[0].words[0].positions, (Ranges{{0, 5}}));
  // The mark's 3000 ms, one second per dot, are taken off the 10000 first. The remaining 7000 are
  // divided by 3, because the mark counts along with the two words.
  EXPECT_DOUBLE_EQ(dots[0].words[0].msPerWord, 7000.0 / 3);
  EXPECT_EQ(dots[0].words[1].positions, (Ranges{{5, 3}}));
  EXPECT_DOUBLE_EQ(dots[0].words[1].msPerWord, 3000.0);
  EXPECT_EQ(dots[0].words[2].positions, (Ranges{{11, 6}}));
  // 7000 / 3 + 3000 + 7000 / 3 = 7666.67, truncated.
  EXPECT_EQ(dots[0].getLength(), 7666);  // the last word ends before the stamp

  const std::vector<ParTime> seconds = compute("a (12s) b", 20000);
  ASSERT_EQ(seconds[0].words.size(), 3u);
  EXPECT_DOUBLE_EQ(seconds[0].words[1].msPerWord, 12000.0);
  // The same sum with a written duration: 20000 - 12000 leaves 8000 for three tokens.
  EXPECT_DOUBLE_EQ(seconds[0].words[0].msPerWord, 8000.0 / 3);

  // A mark of 0 seconds takes the stretch's rate like a word.
  const std::vector<ParTime> zero = compute("a (0s) b #00:00:09-0#", -1);
  ASSERT_EQ(zero[0].words.size(), 3u);
  // Nothing is taken off for the mark, so 9000 / 3 gives all three tokens the same rate.
  EXPECT_DOUBLE_EQ(zero[0].words[1].msPerWord, 3000.0);

  // Without spaces, the mark and the text after it are measured from the token's start.
  const std::vector<ParTime> tight = compute("so(..)then", -1);
  // One token without blanks is split into three groups: the text before the mark, the mark, and
  // the text after it.
  ASSERT_EQ(tight[0].words.size(), 3u);
  EXPECT_EQ(tight[0].words[0].positions, (Ranges{{0, 2}}));
  EXPECT_EQ(tight[0].words[1].positions, (Ranges{{2, 2}}));
  EXPECT_DOUBLE_EQ(tight[0].words[1].msPerWord, 2000.0);
  EXPECT_EQ(tight[0].words[2].positions, (Ranges{{5, 4}}));
}

TEST(ParTimeCalculation, BlankLinesAndCrLfAreNoParagraphs) {
  const std::vector<ParTime> entries = compute("one\r\n\r\ntwo\n\n\nthree\r", -1);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].paragraph, 1);
  // "two" is on the third line but is paragraph 2: blank lines use up no number.
  EXPECT_EQ(entries[1].paragraph, 2);
  EXPECT_EQ(entries[2].paragraph, 3);
  EXPECT_EQ(entries[2].startMs, 740);
}

TEST(ParTimeCalculation, SpeakerNamesAreNoWords) {
  const std::vector<ParTime> entries =
      compute("Anna: hello there\nJürgen: ja\nBob: hi", -1,
              settingsFor("#HH:MM:SS-m#", 0, {"Anna", "Jürgen"}));
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(rangesOf(entries[0]), (Ranges{{6, 5}, {11, 6}}));
  // "Jürgen: " is 8 characters long, the blank included, although the ü takes two bytes.
  EXPECT_EQ(rangesOf(entries[1]), (Ranges{{8, 2}}));
  // Bob is not among the speaker names passed in, so "Bob:" is an ordinary word and takes time.
  EXPECT_EQ(rangesOf(entries[2]), (Ranges{{0, 4}, {4, 3}}));
}

TEST(ParTimeCalculation, StampsAreReadWithTheOffsetTakenOut) {
  ParTimeManager manager("#HH:MM:SS-m#");
  manager.calcParTimes("a #00:00:10-0# b", -1, settingsFor("#HH:MM:SS-m#", 5000));
  const std::vector<ParTime> entries = manager.getParTimes();
  ASSERT_EQ(entries.size(), 1u);
  // The stamp reads 10000 ms. Less the offset of 5000, that leaves 5000 for the one word before
  // it.
  EXPECT_DOUBLE_EQ(entries[0].words[0].msPerWord, 5000.0);
  // Column 15 is "b", which starts at the corrected time of the stamp.
  EXPECT_EQ(manager.getTimeForTextPosition(0, 15), 5000);
}

TEST(ParTimeCalculation, OtherFormatsWithBracketsAndSingleLetters) {
  const std::vector<ParTime> entries =
      compute("one [0:00:04.0] two three (1:00) four", -1, settingsFor("[H:MM:SS.m]"));
  ASSERT_EQ(entries.size(), 1u);
  ASSERT_GE(entries[0].words.size(), 2u);
  EXPECT_DOUBLE_EQ(entries[0].words[0].msPerWord, 4000.0);
  // "(1:00)" is no stamp of this format, so it is a word.
  EXPECT_EQ(rangesOf(entries[0]).size(), 5u);
}

TEST(ParTimeCalculation, MediaShorterThanTheLastStampGivesItsWordsNoTime) {
  const std::vector<ParTime> entries = compute("a #00:00:10-0# b c", 5000);
  ASSERT_EQ(entries[0].words.size(), 2u);
  // The media ends 5000 ms before the stamp. The stretch would be negative, so its words get a
  // rate of 0 and the entry keeps the 10000 ms of "a".
  EXPECT_DOUBLE_EQ(entries[0].words[1].msPerWord, 0.0);
  EXPECT_EQ(entries[0].getLength(), 10000);
}

TEST(ParTimeCalculation, BadInputGivesDefinedResults) {
  EXPECT_TRUE(compute("", -1).empty());
  EXPECT_TRUE(compute("\n\r\n", 5000).empty());
  // An expression that does not compile finds no stamps; the words still count.
  ParTimeSettings broken = settingsFor();
  // The group is never closed, so the expression cannot be compiled.
  broken.stampRegex = "([0-9]";
  EXPECT_EQ(compute("a #00:00:10-0# b", -1, broken).size(), 1u);
  // An expression that matches empty text everywhere.
  ParTimeSettings empty = settingsFor("");
  // The search has to step on after an empty match, or it would never end. Such matches must not
  // split the words either.
  empty.stampRegex = "x*";
  EXPECT_EQ(rangesOf(compute("ab cd", -1, empty)[0]).size(), 2u);
  // Huge pause marks and stamps far beyond the 32-bit range.
  const std::vector<ParTime> huge =
      compute("a (99999999999999999999s) b (1:00:00) c", -1, settingsFor("(H:MM:SS)"));
  ASSERT_EQ(huge.size(), 1u);
  // A wrapped sum could turn the length negative, so its sign is what is checked.
  EXPECT_GT(huge[0].getLength(), 0);
  // Only finishing with a value counts here, which compute checks. The times themselves are not
  // looked at.
  compute("a (99999999999999999999:00:00) b (1:00:00) c", 1000, settingsFor("(H:MM:SS)"));
  // Invalid UTF-8 and a zero byte.
  const char raw[] = "\xff\xfe ab\x80 c\0d";
  // The length is given explicitly so that the zero byte stays in the text; built from the pointer
  // alone, the string would end there. The 1 removes the literal's own terminator.
  const std::vector<ParTime> broken8 = compute(std::string(raw, sizeof raw - 1), -1);
  ASSERT_EQ(broken8.size(), 1u);
  // Neither the invalid bytes nor the zero byte separate words, so only the two blanks do.
  EXPECT_EQ(rangesOf(broken8[0]).size(), 3u);
}

TEST(ParTimeCalculation, CancelledComputationGivesNothing) {
  // The callback asks to cancel at once. The missing value sets this apart from a text without
  // paragraphs, which gives an empty vector.
  EXPECT_FALSE(ParTimeManager::computeParTimes("a b c", -1, settingsFor(), [] { return true; })
                   .has_value());
}

TEST(ParTimeEntry, WordLookupAtGroupEdges) {
  ParTime entry(1, 1000);
  entry.addWords(0, {{0, 3}, {3, 4}, {7, 5}}, 1000.0);
  // A group with rate 0 adds no time, so no lookup below lands in it.
  entry.addWords(ParTime::Words{10, {{12, 2}}, 0.0});
  entry.addWords(0, {{15, 3}}, 500.0);
  // 3 x 1000 + 0 + 1 x 500.
  EXPECT_EQ(entry.getLength(), 3500);
  // The pair is (end, start), the end first, and the time counts from the start of the entry: 0
  // finds the first word although the entry starts at 1000 ms.
  EXPECT_EQ(entry.getWordPositionForTime(0), std::make_pair(3, 0));
  EXPECT_EQ(entry.getWordPositionForTime(1000), std::make_pair(7, 3));
  // Exactly the end of a group falls in its last word.
  EXPECT_EQ(entry.getWordPositionForTime(3000), std::make_pair(12, 7));
  EXPECT_EQ(entry.getWordPositionForTime(3001), std::make_pair(18, 15));
  EXPECT_EQ(entry.getWordPositionForTime(3500), std::make_pair(18, 15));
  // The end at 3500 still belongs to the last word. One millisecond later there is none, given as
  // -1 for both.
  EXPECT_EQ(entry.getWordPositionForTime(3501), std::make_pair(-1, -1));
}

TEST(ParTimeQueries, AnswerWithNoneValuesWithoutEntries) {
  ParTimeManager manager("#HH:MM:SS-m#");
  EXPECT_EQ(manager.getTimeForTextPosition(0, 0), 0);
  EXPECT_EQ(manager.getWordPositionForTime(0).entryIndex, -1);
  EXPECT_TRUE(manager.getParTimesFor(0, LONG_MAX).empty());
}

TEST(ParTimeQueries, TimesOfColumnsAndEntriesInATimeWindow) {
  ParTimeManager manager("#HH:MM:SS-m#");
  manager.calcParTimes("one two three\nfour five", 10000, settingsFor());
  // A column in the white space before a word belongs to that word.
  EXPECT_EQ(manager.getTimeForTextPosition(0, 0), 0);
  // Column 3 is where "one" ends and also the blank before "two". On this border the earlier word
  // wins, and from column 4 on it is "two".
  EXPECT_EQ(manager.getTimeForTextPosition(0, 3), 0);
  EXPECT_EQ(manager.getTimeForTextPosition(0, 4), 2000);
  EXPECT_EQ(manager.getTimeForTextPosition(0, 8), 4000);
  // A column beyond the text gives the end of that paragraph, 3 x 2000.
  EXPECT_EQ(manager.getTimeForTextPosition(0, 99), 6000);
  EXPECT_EQ(manager.getTimeForTextPosition(1, 5), 8000);
  // An index past the last entry, or a negative one, gives the end of the whole text.
  EXPECT_EQ(manager.getTimeForTextPosition(7, 0), 10000);
  EXPECT_EQ(manager.getTimeForTextPosition(-1, 0), 10000);

  EXPECT_EQ(manager.getParTimesFor(0, 100).size(), 1u);
  // Both borders of the window are inclusive: the first entry ends at 6000 and the second starts
  // there, so both are found.
  EXPECT_EQ(manager.getParTimesFor(6000, 6000).size(), 2u);
  EXPECT_EQ(manager.getParTimesFor(7000, 20000).size(), 1u);
  EXPECT_EQ(manager.getParTimesFor(7000, 20000)[0].paragraph, 2);
  EXPECT_TRUE(manager.getParTimesFor(10001, 20000).empty());

  // 9000 lies 3000 ms into the second entry. At 2000 ms a word that is "five", whose range starts
  // at column 4 with its blank.
  EXPECT_EQ(manager.getWordPositionForTime(9000).wordStart, 4);
  EXPECT_EQ(manager.getWordPositionForTime(9000).entryIndex, 1);
  EXPECT_EQ(manager.getWordPositionForTime(10001).entryIndex, -1);

  // An empty text empties the entries.
  manager.calcParTimes("", -1, settingsFor());
  EXPECT_TRUE(manager.getParTimes().empty());
}

}  // namespace
