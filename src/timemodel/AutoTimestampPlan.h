// Where the automatic time stamps go: for a transcript's plain text and the paragraph-time
// estimates of that text, the positions at which the estimated start and end times of the
// paragraphs are to be written, and the times to write there. Paragraphs that already
// begin or end with something shaped like a stamp (of any format) get none at that place.
//
// A pure function: no settings, no windows, no speaker records (the caller hands in the
// known speakers' names). Any thread. The transcript panel inserts what it plans.
#pragma once

#include <string>
#include <vector>

#include "timemodel/ParTimeManager.h"

namespace zt::timemodel {

// One insertion: a character position in the text and the media time to write there.
struct PendingStamp {
  int position = 0;
  long timeMs = 0;

  bool operator==(const PendingStamp& other) const {
    return position == other.position && timeMs == other.timeMs;
  }
};

// The shape a stamp of any format has: an optional punctuation mark, three fields of one
// or two digits joined by punctuation, optionally a punctuation mark and one to three
// digits, and an optional closing punctuation mark.
extern const char* const STAMP_SHAPE_PATTERN;

// The insertions for `text` (UTF-8; paragraphs cut at every CR and every LF, each counting
// as one character), highest position first, so that inserting them in order keeps every
// later position valid. Entry i of `entries` belongs to the (i + 1)-th non-empty paragraph;
// paragraphs beyond the entries get nothing.
//
// With `atStart`, a paragraph gets its entry's start time at its beginning unless it
// already begins (after white space) with a stamp shape. A paragraph that begins with one
// of `speakerNames` (UTF-8; the longest such name, the earlier one between equals) followed
// by the end of the paragraph or by one of the separators ":;,. " (or whose name itself
// ends in a separator) takes the stamp right after the name's characters, and is tested
// for a stamp after the name and its separators.
// With `atEnd`, a paragraph gets its entry's start plus its length at its end unless it
// already ends (before white space) with a stamp shape.
// Where both stamps of a paragraph fall on one position (a paragraph that is only a name),
// the end stamp comes first in the result, so the start stamp ends up in front of it.
std::vector<PendingStamp> planAutoTimestamps(const std::string& text,
                                             const std::vector<ParTimeManager::ParTime>& entries,
                                             const std::vector<std::string>& speakerNames,
                                             bool atStart, bool atEnd);

}  // namespace zt::timemodel
