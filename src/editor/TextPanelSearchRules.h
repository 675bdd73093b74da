// The rules of the transcript search over plain text, without windows: case folding, the
// find of one occurrence with its single wrap-around, the list of every occurrence for
// the highlight-all marks, and the plan of a replace-all. The search text is always
// literal (never an expression). Positions are character indexes of the text (the
// editor's positions, each paragraph end counting one). Used by TextPanel's search and
// by tests; no state.
#pragma once

#include <string>
#include <vector>

namespace SearchRules {

// Lower-cases character by character with Unicode case mapping (independent of the
// process locale), so every character keeps its position.
std::wstring fold(const std::wstring& text);

// One step of the search in `text` for `needle` (both already folded when the search
// ignores case). Direction 1 or 0: the first occurrence starting at or after `start`,
// else, once, the first from the text's start. Direction -1: the last occurrence
// starting at or before `start` (start -1: from the end), else, once, the last of the
// text. Returns its position or -1. An empty needle is found at once: forwards at 0,
// backwards at `start` (the text's length for -1 or beyond).
long find(const std::wstring& text, const std::wstring& needle, long start, int direction);

// Every position at which `needle` starts, ascending, overlapping ones included; empty for
// an empty needle.
std::vector<long> findAll(const std::wstring& text, const std::wstring& needle);

// Keeps the ascending marks of a needle of `needleLength` characters in step with an edit
// of the text: `delta` characters inserted at `position` (delta > 0) or removed from it
// (delta < 0). Marks before the edit stay, marks behind it move, marks the edit touched
// are dropped; findMarksAround then adds what the edited text holds there now.
void shiftMarks(std::vector<long>& marks, long needleLength, long position, long delta);

// The part of the edited text in which occurrences can have come or gone: from a needle's
// length before the edit to a needle's length behind the inserted text. [from, to).
void marksWindow(long needleLength, long position, long delta, long textLength, long& from,
                 long& to);

// Adds the occurrences of `needle` in `window` (the text from `windowStart` on) to the
// ascending marks, each once.
void addMarks(std::vector<long>& marks, const std::wstring& window, long windowStart,
              const std::wstring& needle);

struct ReplacePlan {
  // The occurrences to replace, from the last to the first. They do not overlap, so no
  // replacement is made inside another one or inside text a replacement produced.
  std::vector<long> positions;
  // The caret position afterwards, beside the same text as before (-1: the very start).
  long caret = -1;
};

// Plans replacing every occurrence of `needle` (length > 0) by a text of
// `replacementLength` characters, back to front from the end of `text`. `caret` is the
// caret position before (the position of the character before the caret, -1 at the
// start); each occurrence that lies wholly before the caret shifts it by the change in
// length.
ReplacePlan planReplaceAll(const std::wstring& text, const std::wstring& needle,
                           long replacementLength, long caret);

}  // namespace SearchRules
