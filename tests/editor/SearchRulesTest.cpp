// The search rules over plain text: one find step in three directions with its single
// wrap-around, literal search text, case folding that keeps positions, and the plan of a
// replace-all (back to front, never inside its own replacements, caret by the same text).
#include "editor/TextPanelSearchRules.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using SearchRules::find;
using SearchRules::findAll;
using SearchRules::fold;
using SearchRules::planReplaceAll;

namespace {

// A start of -1 means the end of the text, and an expected value of -1 means nothing was found.
// The why text is printed when a case fails, since the loop gives no other hint which row it was.
struct FindCase {
  const wchar_t* text;
  const wchar_t* needle;
  long start;
  int direction;
  long expected;
  const char* why;
};

}  // namespace

TEST(SearchRules, FindStepsWrapOnceInEachDirection) {
  // The non-ASCII rows count one position per wchar_t, so they need a wchar_t wide enough to hold
  // the emoji in one unit: it sits at 6, "und" at 8 and the accented letter at 12. The
  // empty-needle rows differ by direction: forwards gives 0 even from start 4, backwards gives the
  // start capped at the length, so 40 becomes 9.
  const FindCase cases[] = {
      // forwards and as-you-type
      {L"ab ab ab", L"ab", 0, 1, 0, "an occurrence at the start position counts"},
      {L"ab ab ab", L"ab", 1, 1, 3, "next after the current one"},
      {L"ab ab ab", L"ab", 7, 1, 0, "no more after the last: wraps to the first"},
      {L"ab ab ab", L"ab", 99, 1, 0, "a start beyond the text wraps"},
      {L"ab ab ab", L"ab", 3, 0, 3, "as-you-type keeps the current occurrence"},
      {L"ab ab ab", L"abc", 0, 0, -1, "missing text"},
      {L"", L"x", 0, 1, -1, "empty text"},
      // backwards
      {L"ab ab ab", L"ab", 5, -1, 3, "the last one starting at or before the start"},
      {L"ab ab ab", L"ab", 3, -1, 3, "an occurrence at the start position counts"},
      {L"ab ab ab", L"ab", -1, -1, 6, "start -1 searches from the end"},
      {L"xx ab ab", L"ab", 1, -1, 6, "none before: wraps to the last"},
      {L"", L"x", -1, -1, -1, "empty text backwards"},
      // the search text is literal
      {L"f(x) = a*b [c] \\d", L"(x)", 0, 1, 1, "parentheses"},
      {L"f(x) = a*b [c] \\d", L"a*b", 0, 1, 7, "star"},
      {L"f(x) = a*b [c] \\d", L"[c]", 0, 1, 11, "brackets"},
      {L"f(x) = a*b [c] \\d", L"\\d", 0, 1, 15, "backslash"},
      {L"aaa", L".", 0, 1, -1, "a dot matches only a dot"},
      // non-ASCII: positions are characters
      {L"Grüße 😀 und e\u0301", L"😀", 0, 1, 6, "emoji is one character"},
      {L"Grüße 😀 und e\u0301", L"e\u0301", 0, 1, 12, "combining mark stays with its letter"},
      {L"Grüße 😀 und e\u0301", L"und", 0, -1, 8, "wraps backwards past non-ASCII"},
      // empty search text matches at once
      {L"some text", L"", 4, 1, 0, "forwards at the start"},
      {L"some text", L"", 4, 0, 0, "as-you-type at the start"},
      {L"some text", L"", 4, -1, 4, "backwards at the start position"},
      {L"some text", L"", 40, -1, 9, "backwards at most the length"},
      {L"some text", L"", -1, -1, 9, "backwards from the end"},
  };
  for (const FindCase& c : cases) {
    EXPECT_EQ(find(c.text, c.needle, c.start, c.direction), c.expected) << c.why;
  }
}

TEST(SearchRules, CaseFoldingKeepsEveryPosition) {
  const std::wstring text = L"Ärger ÄRGER ärger İstanbul ΣΟΦΊΑ 😀X";
  const std::wstring folded = fold(text);
  // Stops the test on a length mismatch, because the substr calls below rely on fixed offsets and
  // throw when one lies past the end.
  ASSERT_EQ(folded.size(), text.size());
  EXPECT_EQ(folded.substr(0, 17), L"ärger ärger ärger");
  EXPECT_EQ(folded.substr(27, 5), L"σοφία");
  EXPECT_EQ(folded.substr(33), L"😀x");
  // Starting at 1 skips the occurrence at 0, so the next one is at 6. The search itself compares
  // literally, hence both text and needle are folded first.
  EXPECT_EQ(find(folded, fold(L"ÄRGER"), 1, 1), 6);
  EXPECT_EQ(findAll(folded, fold(L"Ärger")), (std::vector<long>{0, 6, 12}));
}

TEST(SearchRules, AllOccurrencesForTheMarks) {
  // Marks advance one character at a time, so "aa" is found at 0, 1 and 2. A replace plan over the
  // same kind of text must not overlap.
  EXPECT_EQ(findAll(L"aaaa", L"aa"), (std::vector<long>{0, 1, 2})) << "overlapping marks";
  // Unlike find, which matches an empty needle at once, the marks treat it as no occurrence.
  EXPECT_EQ(findAll(L"one two", L""), std::vector<long>{});
  EXPECT_EQ(findAll(L"", L"a"), std::vector<long>{});
  // With a needle longer than the text, an unsigned "text length minus needle length" would wrap
  // to a huge bound, so this case must end before any comparison.
  const std::wstring pasted(5000, L'q');
  EXPECT_EQ(findAll(L"short", pasted), std::vector<long>{}) << "a search longer than the text";
}

namespace {

// The caret is the index of the character it stands behind, so -1 is before the first character
// and 18 is the end of a 19-character text. Positions are listed in plan order, highest first.
struct PlanCase {
  const wchar_t* text;
  const wchar_t* needle;
  const wchar_t* replacement;
  long caret;
  std::vector<long> positions;
  long caretAfter;
  const char* why;
};

// What the editor ends up with when the plan is carried out from the first position on.
std::wstring apply(std::wstring text, const SearchRules::ReplacePlan& plan, size_t needleLength,
                   const std::wstring& replacement) {
  // Positions refer to the unchanged text. Going from the highest down, each replacement shifts
  // only what lies behind it, so the positions still to come stay valid.
  for (long position : plan.positions) text.replace(position, needleLength, replacement);
  return text;
}

}  // namespace

TEST(SearchRules, ReplaceAllPlansGoBackToFrontAndKeepTheCaretBySameText) {
  // The caret moves by the length difference for each replaced occurrence before it. In the third
  // row caret 7 has the occurrences at 0 and 4 before it, each growing by 2, giving 11; in the
  // last row removing two characters takes caret 1 to -1.
  const PlanCase cases[] = {
      {L"cat dog cat dog cat", L"cat", L"lion", -1, {16, 8, 0}, -1, "caret at the very start"},
      {L"cat dog cat dog cat", L"cat", L"ox", 18, {16, 8, 0}, 15, "shorter: caret at the end stays at the end"},
      {L"abc.abc.abc.abc.abc", L"abc", L"abcde", 7, {16, 12, 8, 4, 0}, 11,
       "after two of five occurrences, 3 -> 5 characters moves the caret 4 right"},
      {L"a b a", L"a", L"aa", 4, {4, 0}, 6, "self-containing: a caret right behind an occurrence stays behind it"},
      {L"aaa", L"aa", L"x", 2, {1}, 1, "overlapping: the last one wins, the rest is left"},
      {L"xyz", L"q", L"r", 1, {}, 1, "nothing to replace"},
      {L"ab", L"ab", L"", 1, {0}, -1, "removal never leaves the caret before the start"},
  };
  for (const PlanCase& c : cases) {
    // The plan takes only the replacement's length: positions depend on text and needle, and the
    // caret needs just the size difference.
    const SearchRules::ReplacePlan plan =
        planReplaceAll(c.text, c.needle, static_cast<long>(std::wcslen(c.replacement)), c.caret);
    EXPECT_EQ(plan.positions, c.positions) << c.why;
    EXPECT_EQ(plan.caret, c.caretAfter) << c.why;
  }
}

TEST(SearchRules, ReplaceAllNeverReplacesInsideItsOwnOrJoinedText) {
  // A letter replaced by itself doubled is replaced once per original occurrence.
  const std::wstring text = L"banana";
  auto plan = planReplaceAll(text, L"a", 2, -1);
  EXPECT_EQ(apply(text, plan, 1, L"aa"), L"baanaanaa");
  // Removing "ab" from "aabb" joins a new "ab" that was not in the text: it stays.
  plan = planReplaceAll(L"aabb", L"ab", 0, -1);
  // The only "ab" in "aabb" is at 1. Positions are fixed before anything is removed, so the pair
  // that closes up afterwards is not searched again.
  EXPECT_EQ(apply(L"aabb", plan, 2, L""), L"ab");
  // Case-insensitive plans run over folded text and keep the original's positions.
  const std::wstring mixed = L"Wort wort WORT";
  // Folding keeps the length, so positions found in the folded text can be applied to the
  // mixed-case original below.
  plan = planReplaceAll(fold(mixed), fold(L"wORT"), 4, 100);
  EXPECT_EQ(plan.positions, (std::vector<long>{10, 5, 0}));
  EXPECT_EQ(apply(mixed, plan, 4, L"Satz"), L"Satz Satz Satz");
}

TEST(SearchRules, ALetterInALongTextIsPlannedInOneSearch) {
  std::wstring text;
  for (int i = 0; i < 20000; ++i) text += L"e ";
  const auto plan = planReplaceAll(text, L"e", 1, static_cast<long>(text.size()));
  // Must hold before front and back are read, as both are undefined on an empty vector.
  ASSERT_EQ(plan.positions.size(), 20000u);
  EXPECT_EQ(plan.positions.front(), 39998);
  EXPECT_EQ(plan.positions.back(), 0);
  EXPECT_EQ(plan.caret, static_cast<long>(text.size()));
}

// A positive delta inserts that many characters at the position, a negative one removes them from
// there on. In "a b ab", removing the space at 1 moves the mark at 4 to 3 and joins a new
// occurrence at 0.
TEST(SearchRules, MarksFollowAnEditByLookingAroundItOnly) {
  struct Case {
    const wchar_t* before;
    long position;
    long delta;
    const wchar_t* after;
    const char* why;
  } const cases[] = {
      {L"ab xx ab", 3, 2, L"ab yyxx ab", "insertion between occurrences moves the later one"},
      {L"ab ab", 1, 1, L"aXb ab", "insertion inside an occurrence removes it"},
      {L"ab ab", 0, 1, L"Xab ab", "insertion right before an occurrence keeps it"},
      {L"a ab", 1, -1, L"aab", "a removal that joins nothing new"},
      {L"a b ab", 1, -1, L"ab ab", "a removal that joins a new occurrence"},
      {L"xab abx", 1, -4, L"xbx", "a removal across two occurrences"},
      {L"xab abx", 2, -3, L"xabx", "a removal from the middle of one into the next"},
      {L"ab", 2, 2, L"abab", "typing that completes one at the end"},
  };
  const std::wstring needle = L"ab";
  for (const Case& c : cases) {
    std::vector<long> marks = findAll(c.before, needle);
    // The marks must still be those of the text before the edit. The 2 is the needle's length,
    // here and in the window call, and has to change with the needle.
    SearchRules::shiftMarks(marks, 2, c.position, c.delta);
    const std::wstring after = c.after;
    long from = 0, to = 0;
    // The window is measured in the edited text, so it takes the new length; from is included and
    // to is not.
    SearchRules::marksWindow(2, c.position, c.delta, static_cast<long>(after.size()), from, to);
    // Only the slice is searched, and from turns its positions back into positions in the whole
    // text.
    SearchRules::addMarks(marks, after.substr(from, to - from), from, needle);
    // A full search of the edited text is the reference, so the updated marks must match it in
    // order and without duplicates.
    EXPECT_EQ(marks, findAll(after, needle)) << c.why;
  }
}
