/*
 * Finds paragraphs by the bytes they begin with, in one pass over a list of numbered slices of a
 * single UTF-8 string. One function tries every name on each paragraph, the other walks the list
 * side by side with the wanted numbers; neither keeps state between calls.
 */
#include "editor/SpeakerParagraphs.h"

#include "speakers/Speaker.h"

#include <algorithm>

std::vector<std::pair<int, int>> matchSpeakerNames(const std::string& utf8Text,
                                                   const std::vector<NumberedParagraph>& paragraphs,
                                                   const std::vector<std::string>& names) {
  std::vector<std::pair<int, int>> matches;
  size_t longest = 0;
  for (const auto& name : names) longest = std::max(longest, name.size());
  // The rule looks at the name and the one byte after it at most, so a short head of each
  // paragraph decides it; copying only that keeps a refresh cheap on long paragraphs.
  const size_t headLength = longest + 1;
  std::string head;
  for (const auto& paragraph : paragraphs) {
    head.assign(utf8Text, paragraph.byteStart, std::min(paragraph.byteLength, headLength));
    int best = -1;
    for (size_t i = 0; i < names.size(); ++i) {
      // Of matching names with 3, 6 and 6 bytes, the first 6-byte one wins: a later name must be
      // strictly longer to replace it.
      if (best >= 0 && names[i].size() <= names[best].size()) continue;
      int length = 0;
      if (Speaker::textStartsWithName(names[i], head, length)) best = static_cast<int>(i);
    }
    if (best >= 0) matches.emplace_back(paragraph.number, best);
  }
  return matches;
}

std::vector<NumberedParagraph> paragraphsBeginningWith(
    const std::string& utf8Text, const std::vector<NumberedParagraph>& paragraphs,
    std::list<int> numbers, const std::string& prefix) {
  // The walk below never goes back, so both lists must ascend by number.
  numbers.sort();
  std::vector<NumberedParagraph> found;
  auto next = numbers.begin();
  for (const auto& paragraph : paragraphs) {
    while (next != numbers.end() && *next < paragraph.number) ++next;
    if (next == numbers.end()) break;
    if (*next != paragraph.number) continue;
    // With numbers 4, 4, 7 the second 4 is skipped as too small at the next paragraph.
    ++next;
    if (paragraph.byteLength >= prefix.size() &&
        utf8Text.compare(paragraph.byteStart, prefix.size(), prefix) == 0)
      found.push_back(paragraph);
  }
  return found;
}
