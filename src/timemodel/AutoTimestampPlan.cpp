#include "timemodel/AutoTimestampPlan.h"

#include <algorithm>
#include <cstring>

#include "timemodel/ClassicRegex.h"
#include "timemodel/TimeArithmetic.h"

namespace zt::timemodel {

const char* const STAMP_SHAPE_PATTERN =
    "[[:punct:]]?([[:digit:]]{1,2}[[:punct:]]){2}[[:digit:]]{1,2}([[:punct:]][[:digit:]]{1,3})?"
    "[[:punct:]]?";

namespace {

// The separators a speaker's name may carry before the paragraph's text.
bool isNameSeparator(char c) { return c != '\0' && std::strchr(":;,. ", c) != nullptr; }

// Byte length of the longest name the piece begins with as a speaker's name (see the
// header for the rule), or 0.
std::size_t leadingNameLength(const char* begin, const char* end,
                              const std::vector<std::string>& names) {
  const std::size_t size = static_cast<std::size_t>(end - begin);
  std::size_t best = 0;
  for (const std::string& name : names) {
    if (name.empty() || name.size() > size || name.size() <= best) continue;
    if (std::memcmp(begin, name.data(), name.size()) != 0) continue;
    // A name that runs on into a word ("Ann" in "Annabel") is not the speaker's name.
    const bool closed = name.size() == size || isNameSeparator(name.back()) ||
                        isNameSeparator(begin[name.size()]);
    if (closed) best = name.size();
  }
  return best;
}

}  // namespace

std::vector<PendingStamp> planAutoTimestamps(const std::string& text,
                                             const std::vector<ParTimeManager::ParTime>& entries,
                                             const std::vector<std::string>& speakerNames,
                                             bool atStart, bool atEnd) {
  std::vector<PendingStamp> plan;
  if ((!atStart && !atEnd) || entries.empty()) return plan;

  // \A and \z rather than ^ and $: the engine also takes other bytes for line ends.
  const std::string shape = STAMP_SHAPE_PATTERN;
  const std::shared_ptr<const NarrowRegex> startTest = cachedNarrow("(?i)\\A\\s*" + shape);
  const std::shared_ptr<const NarrowRegex> endTest = cachedNarrow("(?i)" + shape + "\\s*\\z");

  const char* const base = text.data();
  const char* const textEnd = base + text.size();
  std::size_t entry = 0;
  int charPos = 0;  // character offset of the current piece
  const char* piece = base;
  while (piece <= textEnd && entry < entries.size()) {
    const char* pieceEnd = piece;
    while (pieceEnd < textEnd && *pieceEnd != '\r' && *pieceEnd != '\n') ++pieceEnd;
    const int pieceChars = countCodePoints(piece, pieceEnd);

    if (pieceEnd != piece) {
      const ParTimeManager::ParTime& estimate = entries[entry];
      const char* examined = piece;
      int startPos = charPos;
      const int endPos = charPos + pieceChars;
      if (atStart) {
        const std::size_t nameBytes = leadingNameLength(piece, pieceEnd, speakerNames);
        if (nameBytes > 0) {
          startPos += countCodePoints(piece, piece + nameBytes);
          examined = piece + nameBytes;
          // "Ann: #00:00:01-0# ..." already has its stamp behind the name's separators.
          while (examined < pieceEnd && isNameSeparator(*examined)) ++examined;
        }
        boost::cmatch found;
        if (!(startTest && safeSearch(examined, pieceEnd, found, *startTest)))
          plan.push_back({startPos, estimate.startMs});
      }
      boost::cmatch found;
      if (atEnd && !(endTest && safeSearch(examined, pieceEnd, found, *endTest)))
        plan.push_back({endPos, estimate.startMs + estimate.getLength()});
      ++entry;
    }

    if (pieceEnd == textEnd) break;
    charPos += pieceChars + 1;
    piece = pieceEnd + 1;
  }
  // Pushed in rising order, start before end within a paragraph: reversed, the highest
  // position comes first and a paragraph's end stamp before its start stamp.
  std::reverse(plan.begin(), plan.end());
  return plan;
}

}  // namespace zt::timemodel
