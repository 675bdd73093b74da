/*
 * Finds a literal needle in a wide string and works out how marks and a caret move when the text
 * changes. The searches compare exactly, so callers pass both strings through fold first to ignore
 * case. After an edit shiftMarks runs first, marksWindow then gives the stretch to search again,
 * and addMarks merges what is found there, which spares a search of the whole text. planReplaceAll
 * only lists positions and leaves the editing to its caller.
 */
#include "editor/TextPanelSearchRules.h"

#include <algorithm>
#include <clocale>
#include <cwctype>
#include <locale.h>

namespace SearchRules {

namespace {

// A locale with Unicode case tables, whatever locale the process runs in ("C" folds only
// ASCII). Made once and kept for the life of the process.
locale_t caseLocale() {
  // The initialiser runs on the first call only. If neither named locale exists the result stays
  // null, and fold falls back to the process locale's towlower.
  static locale_t locale = [] {
    locale_t made = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    if (!made) made = newlocale(LC_CTYPE_MASK, "en_US.UTF-8", static_cast<locale_t>(nullptr));
    return made;
  }();
  return locale;
}

}  // namespace

std::wstring fold(const std::wstring& text) {
  std::wstring folded(text);
  const locale_t locale = caseLocale();
  for (wchar_t& c : folded) {
    c = locale ? static_cast<wchar_t>(towlower_l(static_cast<wint_t>(c), locale))
               : static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  }
  return folded;
}

long find(const std::wstring& text, const std::wstring& needle, long start, int direction) {
  const long length = static_cast<long>(text.size());
  if (needle.empty()) {
    if (direction >= 0) return 0;
    return start < 0 || start > length ? length : start;
  }
  if (direction >= 0) {
    if (start < 0) start = 0;
    if (start <= length) {
      const size_t at = text.find(needle, static_cast<size_t>(start));
      if (at != std::wstring::npos) return static_cast<long>(at);
    }
    // The second search covers the whole text, not just the part before start, so an occurrence
    // that straddles start is found too: "aba" searched in "aba" from 1 gives 0.
    const size_t at = text.find(needle, 0);
    return at == std::wstring::npos ? -1 : static_cast<long>(at);
  }
  if (start >= 0) {
    const size_t at = text.rfind(needle, static_cast<size_t>(start));
    if (at != std::wstring::npos) return static_cast<long>(at);
  }
  const size_t at = text.rfind(needle);
  return at == std::wstring::npos ? -1 : static_cast<long>(at);
}

std::vector<long> findAll(const std::wstring& text, const std::wstring& needle) {
  std::vector<long> positions;
  if (needle.empty()) return positions;
  // Stepping by one instead of the needle's length keeps overlaps: "aa" in "aaa" gives 0 and 1.
  for (size_t at = text.find(needle); at != std::wstring::npos; at = text.find(needle, at + 1)) {
    positions.push_back(static_cast<long>(at));
  }
  return positions;
}

void shiftMarks(std::vector<long>& marks, long needleLength, long position, long delta) {
  const long removedEnd = delta < 0 ? position - delta : position;
  std::vector<long> kept;
  kept.reserve(marks.size());
  for (long mark : marks) {
    // With needle length 3 and 2 characters removed at 10, removedEnd is 12: mark 7 stays, 8 to 11
    // are dropped, 12 becomes 10.
    if (mark + needleLength <= position)
      kept.push_back(mark);
    else if (mark >= removedEnd)
      kept.push_back(mark + delta);
  }
  marks.swap(kept);
}

void marksWindow(long needleLength, long position, long delta, long textLength, long& from,
                 long& to) {
  // Needle length 3 and 2 characters inserted at 10 give [8, 14), so the starts tried are 8 to 11:
  // 7 ends before the edit and 12 lies wholly behind it.
  from = std::max(0L, position - needleLength + 1);
  to = std::min(textLength, position + std::max(0L, delta) + needleLength - 1);
  if (to < from) to = from;
}

void addMarks(std::vector<long>& marks, const std::wstring& window, long windowStart,
              const std::wstring& needle) {
  for (long found : findAll(window, needle)) {
    const long mark = windowStart + found;
    auto at = std::lower_bound(marks.begin(), marks.end(), mark);
    if (at == marks.end() || *at != mark) marks.insert(at, mark);
  }
}

ReplacePlan planReplaceAll(const std::wstring& text, const std::wstring& needle,
                           long replacementLength, long caret) {
  ReplacePlan plan;
  plan.caret = caret;
  if (needle.empty() || text.size() < needle.size()) return plan;
  const long needleLength = static_cast<long>(needle.size());
  long before = 0;
  // The next occurrence must end at or before the start of the one taken last.
  long limit = static_cast<long>(text.size()) - needleLength;
  while (limit >= 0) {
    // For "aa" in "aaa" this takes 1 and limit becomes -1, so 0 is left out, unlike in findAll.
    const size_t at = text.rfind(needle, static_cast<size_t>(limit));
    if (at == std::wstring::npos) break;
    const long position = static_cast<long>(at);
    plan.positions.push_back(position);
    // Only an occurrence wholly before the insertion point (caret + 1) moves the caret,
    // so a caret right behind an occurrence ends right behind its replacement.
    if (position + needleLength <= caret + 1) ++before;
    limit = position - needleLength;
  }
  // A caret at 9 behind two occurrences of length 3, each replaced by 5 characters, ends at 13.
  plan.caret = caret + before * (replacementLength - needleLength);
  if (plan.caret < -1) plan.caret = -1;
  return plan;
}

}  // namespace SearchRules
