// The paragraph entries and the estimator's queries.
#include "timemodel/ParTimeManager.h"

#include "timemodel/TimeArithmetic.h"

using zt::timemodel::truncateMs;

ParTimeManager::ParTime::ParTime(int paragraph, long startMs)
    : paragraph(paragraph), startMs(startMs) {}

// Groups must be added in the order they are spoken, since a word's time is found by summing the
// groups before it.
void ParTimeManager::ParTime::addWords(const Words& group) { words.push_back(group); }

void ParTimeManager::ParTime::addWords(int baseOffset,
                                       const std::vector<std::pair<int, int>>& positions,
                                       double msPerWord) {
  words.push_back(Words{baseOffset, positions, msPerWord});
}

long ParTimeManager::ParTime::getLength() const {
  long length = 0;
  // The sum is cut to whole milliseconds after each group, in step with the running time in
  // computeParTimes, so that the lengths agree.
  for (const Words& group : words)
    length = truncateMs(length + group.msPerWord * static_cast<double>(group.positions.size()));
  return length;
}

// Takes a time relative to the paragraph's start and returns the word's end column first, then its
// start column; {-1, -1} means the time lies behind the last word.
std::pair<int, int> ParTimeManager::ParTime::getWordPositionForTime(long ms) const {
  for (const Words& group : words) {
    const long count = static_cast<long>(group.positions.size());
    if (count == 0) continue;
    const long duration = truncateMs(group.msPerWord * static_cast<double>(count));
    if (ms <= duration) {
      // With 4 words of 250 ms, 600 gives index 2, while 1000 gives 4 and is clamped to the last
      // word, 3. A rate of 0 would divide by zero, so it picks the first word.
      long index = group.msPerWord > 0 ? truncateMs(static_cast<double>(ms) / group.msPerWord) : 0;
      if (index >= count) index = count - 1;
      if (index < 0) index = 0;
      const std::pair<int, int>& word = group.positions[static_cast<std::size_t>(index)];
      return {group.baseOffset + word.first + word.second, group.baseOffset + word.first};
    }
    ms -= duration;
  }
  return {-1, -1};
}

std::vector<ParTimeManager::ParTime> ParTimeManager::getParTimes() const {
  std::lock_guard<std::mutex> lock(parTimesMutex);
  return parTimes;
}

std::vector<ParTimeManager::ParTime> ParTimeManager::getParTimesFor(long fromMs,
                                                                     long toMs) const {
  std::lock_guard<std::mutex> lock(parTimesMutex);
  std::vector<ParTime> result;
  // Both ends are inclusive: an entry from 1000 to 2000 is found for a range starting at 2000.
  for (const ParTime& entry : parTimes)
    if (entry.startMs + entry.getLength() >= fromMs && entry.startMs <= toMs)
      result.push_back(entry);
  return result;
}

ParTimeManager::WordPosition ParTimeManager::getWordPositionForTime(long ms) const {
  std::lock_guard<std::mutex> lock(parTimesMutex);
  // Searched from the back, so where one entry ends at the moment the next begins, the later one
  // wins. An entry without words can still match at its start, giving columns of -1 with a valid
  // index.
  for (std::size_t i = parTimes.size(); i-- > 0;) {
    const ParTime& entry = parTimes[i];
    if (entry.startMs <= ms && ms <= entry.startMs + entry.getLength()) {
      const std::pair<int, int> word = entry.getWordPositionForTime(ms - entry.startMs);
      return WordPosition{word.first, word.second, static_cast<int>(i)};
    }
  }
  return WordPosition{};
}

long ParTimeManager::getTimeForTextPosition(int entryIndex, int column) const {
  std::lock_guard<std::mutex> lock(parTimesMutex);
  if (parTimes.empty()) return 0;
  // An index outside the list stands for the end of the last entry.
  if (entryIndex < 0 || static_cast<std::size_t>(entryIndex) >= parTimes.size())
    return parTimes.back().startMs + parTimes.back().getLength();
  const ParTime& entry = parTimes[static_cast<std::size_t>(entryIndex)];
  long t = entry.startMs;
  for (const ParTime::Words& group : entry.words) {
    for (std::size_t j = 0; j < group.positions.size(); ++j) {
      const std::pair<int, int>& word = group.positions[j];
      // The first word ending at or behind the column gives its start time. With words (0,5) and
      // (5,6) at 400 ms from 1000, column 5 gives 1000 and column 6 gives 1400; a column behind
      // both gives 1800.
      if (group.baseOffset + word.first + word.second >= column)
        return truncateMs(t + static_cast<double>(j) * group.msPerWord);
    }
    t = truncateMs(t + static_cast<double>(group.positions.size()) * group.msPerWord);
  }
  return t;
}
