#include "editor/TimestampFormatDetection.h"

#include "timemodel/ClassicRegex.h"


using zt::timemodel::cachedNarrow;
using zt::timemodel::NarrowRegex;
using zt::timemodel::safeMatch;
using zt::timemodel::safeSearch;

namespace {

const char* const CANDIDATE =
    "[[:punct:]]?([[:digit:]]{1,2}[[:punct:]]){1,2}[[:digit:]]{1,2}([[:punct:]][[:digit:]]{1,3})?"
    "[[:punct:]]?";
const char* const THREE_NUMBERS = "[[:punct:]]?([[:digit:]]{1,2}[[:punct:]]){2}[[:digit:]]{1,3}[[:punct:]]?";
const char* const SAME_SEPARATORS =
    "[[:punct:]]?[[:digit:]]{1,2}([[:punct:]])[[:digit:]]{1,2}\\1[[:digit:]]{1,3}[[:punct:]]?";
const char* const TWO_NUMBERS = "[[:punct:]]?([[:digit:]]{1,2}[[:punct:]])[[:digit:]]{1,2}?[[:punct:]]?";
const char* const FULL_FORMAT =
    "[[:punct:]]?[HM]{1,2}[[:punct:]][MS]{1,2}[[:punct:]][Sm]{1,2}([[:punct:]]m+)?[[:punct:]]?";
const char* const MINUTES_SECONDS = "[[:punct:]]?(M{1,2}[[:punct:]])S{1,2}?[[:punct:]]?";
// Minutes and seconds alone are too common in ordinary text (clock times, scores) to be
// trusted below this many hits.
const int MIN_HITS_MINUTES_SECONDS = 10;

bool matchesFully(const std::string& text, const char* pattern) {
  const auto re = cachedNarrow(pattern);
  return re && safeMatch(text.data(), text.data() + text.size(), *re);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string formatOfCandidate(const std::string& candidate) {
  if (!matchesFully(candidate, CANDIDATE)) return {};
  const char* letters = "HMS";
  if (matchesFully(candidate, THREE_NUMBERS)) {
    if (!matchesFully(candidate, SAME_SEPARATORS)) letters = "MS";
  } else if (matchesFully(candidate, TWO_NUMBERS)) {
    letters = "MS";
  }
  // Each field letter takes the first digit left and, when a digit follows it directly,
  // that one too; whatever digits remain are the fraction.
  std::string format = candidate;
  for (const char* letter = letters; *letter; ++letter) {
    size_t digit = 0;
    while (digit < format.size() && !isDigit(format[digit])) ++digit;
    if (digit == format.size()) break;
    format[digit] = *letter;
    if (digit + 1 < format.size() && isDigit(format[digit + 1])) format[digit + 1] = *letter;
  }
  for (char& c : format)
    if (isDigit(c)) c = 'm';
  return format;
}

TimestampFormatGuess detectTimestampFormat(const std::string& utf8Text) {
  TimestampFormatGuess guess;
  const auto candidate = cachedNarrow(CANDIDATE);
  if (!candidate) return guess;
  const char* position = utf8Text.data();
  const char* const end = utf8Text.data() + utf8Text.size();
  boost::cmatch match;
  while (position < end && safeSearch(position, end, match, *candidate)) {
    const std::string found(match[0].first, match[0].second);
    ++guess.counts[formatOfCandidate(found)];
    // The expression cannot match empty, so the search always moves on.
    position = match[0].second;
  }
  if (guess.counts.empty()) return guess;

  // Ascending by bytes, and only a strictly higher count replaces the best: equal counts
  // go to the format that sorts first.
  for (const auto& [format, count] : guess.counts) {
    if (count > guess.hits) {
      guess.format = format;
      guess.hits = count;
    }
  }
  const bool accepted =
      matchesFully(guess.format, FULL_FORMAT) ||
      (matchesFully(guess.format, MINUTES_SECONDS) && guess.hits >= MIN_HITS_MINUTES_SECONDS);
  guess.outcome = accepted ? TimestampFormatGuess::RECOGNIZED : TimestampFormatGuess::NOT_A_FORMAT;
  return guess;
}
