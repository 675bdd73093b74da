/*
 * Offers the time-stamp operations on editor text: rendering, offset handling, searching and
 * removal. A search first converts the format to UTF-8, which is the key to the compiled
 * expressions, then runs the wide expression directly on the text; a stamp found by findTimeStamp
 * goes back through UTF-8 to Timestamp::stringToMillis. Formats that cannot be converted lead to
 * "nothing found", unchanged text or an empty expression, not to an error.
 */
#include "timemodel/TimestampUtils.h"

#include <algorithm>
#include <climits>

#include "core/AppGlobals.h"
#include "core/PreferenceKeysMain.h"
#include "core/PreferenceManager.h"
#include "timemodel/TimeFormat.h"
#include "timemodel/Timestamp.h"

using namespace zt::timemodel;

// Stamps are searched on the editors' wide text directly: one wchar_t per code point is
// what makes its indices the character positions the editors use.
static_assert(sizeof(wchar_t) == 4 && !wxUSE_UNICODE_UTF8, "wxString must hold UTF-32");

namespace {

std::string toUtf8(const wxString& text) {
  const wxScopedCharBuffer buffer = text.utf8_str();
  return std::string(buffer.data(), buffer.length());
}

}  // namespace

// Surrogates and values above 0x10FFFF are refused up front because they have no valid UTF-8 form.
bool timestampFormatToUtf8(const wxString& format, std::string& utf8) {
  utf8.clear();
  for (wxUniChar c : format) {
    const wxUint32 code = c.GetValue();
    if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
  }
  utf8 = toUtf8(format);
  // A conversion that yields nothing from a non-empty format counts as failed; an empty format is
  // accepted.
  return utf8.empty() == format.empty();
}

wxString timeToString(long ms, const wxString& format) {
  return wxString(renderFormat(tokenizeFormat(format.ToStdWstring(), false), ms));
}

// 5000 with an offset of 2000 gives 7000, or 3000 when negative is set. The offset may itself be
// below zero, so on overflow its sign and the flag together decide which limit is returned.
long applyTimeOffset(long ms, bool enabled, bool negative, long offsetMs) {
  if (!enabled) return ms;
  long result = 0;
  const bool overflow = negative ? __builtin_sub_overflow(ms, offsetMs, &result)
                                 : __builtin_add_overflow(ms, offsetMs, &result);
  if (overflow) return (negative ? offsetMs > 0 : offsetMs < 0) ? LONG_MIN : LONG_MAX;
  return result;
}

// For 0 this gives the signed offset itself, which is how the estimator's takeSettings obtains it.
long addCurOffsetToTime(long ms) {
  if (!mainPrefs || mainPrefs->GetPrefInt(OFFSET) != 1) return ms;
  return applyTimeOffset(ms, true, mainPrefs->GetPrefInt(OFFSET_NEG) == 1,
                         mainPrefs->GetPrefLong(OFFSET_TIME));
}

bool isGoodTimestampFormat(const wxString& format) {
  for (wxUniChar c : format)
    if (c == 'H' || c == 'M' || c == 'S' || c == 'm') return true;
  return false;
}

// Works on bytes; in UTF-8 the bytes of a multi-byte character are 0x80 or above, so none is
// mistaken for one of these signs.
std::string escapeRegex(const std::string& text) {
  std::string out;
  out.reserve(text.size() + text.size() / 4);
  for (char c : text) {
    switch (c) {
      case '.': case '^': case '$': case '|': case '(': case ')': case '[': case ']':
      case '{': case '}': case '*': case '+': case '?': case '\\':
        out.push_back('\\');
        break;
      default:
        break;
    }
    out.push_back(c);
  }
  return out;
}

// Returns the index in the whole text, not relative to start. When it returns -1, found and ms are
// left untouched. The time is the one written in the stamp, without the current offset.
int findTimeStamp(const wxString& text, int start, const wxString& format, wxString& found,
                  long& ms) {
  std::string utf8Format;
  if (!timestampFormatToUtf8(format, utf8Format)) return -1;
  const std::shared_ptr<const CompiledFormat> compiled = compiledFormat(utf8Format);
  if (!compiled->find) return -1;
  const std::size_t length = text.length();
  const std::size_t from = start <= 0 ? 0 : static_cast<std::size_t>(start);
  if (from >= length) return -1;
  const wchar_t* base = text.wx_str();
  boost::wcmatch what;
  if (!safeSearch(base + from, base + length, what, *compiled->find)) return -1;
  found = wxString(what[0].first, static_cast<std::size_t>(what[0].length()));
  ms = Timestamp::stringToMillis(toUtf8(found), utf8Format);
  return static_cast<int>(what[0].first - base);
}

bool isTimeStampExisting(const wxString& text, int start, const wxString& format) {
  wxString found;
  long ms = -1;
  return findTimeStamp(text, start, format, found, ms) >= 0;
}

// With blank set, each character of a stamp becomes a space and the positions in the text stay
// valid; otherwise the stamps are cut out and the text shrinks.
wxString removeTimeStamps(const wxString& text, const wxString& format, bool blank) {
  std::string utf8Format;
  if (!timestampFormatToUtf8(format, utf8Format)) return text;
  const std::shared_ptr<const CompiledFormat> compiled = compiledFormat(utf8Format);
  if (!compiled->find) return text;
  const WideRegex& re = *compiled->find;
  std::wstring work = text.ToStdWstring();
  const std::size_t size = work.size();
  boost::wcmatch what;
  std::size_t from = 0;
  if (!blank) {
    // Searching on in the original behind each stamp sees exactly the text that follows
    // the stamp once it is erased, so one pass over the text suffices.
    std::wstring out;
    out.reserve(size);
    std::size_t copied = 0;
    while (from < size && safeSearch(work.data() + from, work.data() + size, what, re)) {
      const std::size_t matchStart = what[0].first - work.data();
      const std::size_t matchEnd = what[0].second - work.data();
      // An empty match would be found again at the same place forever, so the search steps on by
      // one. copied stays behind, so the skipped character is still written out later.
      if (matchEnd == matchStart) {
        from = matchStart + 1;
        continue;
      }
      out.append(work, copied, matchStart - copied);
      copied = from = matchEnd;
    }
    out.append(work, copied, std::wstring::npos);
    return wxString(out);
  }
  while (from < size && safeSearch(work.data() + from, work.data() + size, what, re)) {
    const std::size_t matchStart = what[0].first - work.data();
    const std::size_t matchEnd = what[0].second - work.data();
    if (matchEnd == matchStart) {
      from = matchStart + 1;
      continue;
    }
    // True when the match consists of spaces alone, npos included. Blanking it would change
    // nothing and the loop would find it again, so the search moves past it.
    if (work.find_first_not_of(L' ', matchStart) >= matchEnd) {
      from = matchEnd;
      continue;
    }
    std::fill(work.begin() + matchStart, work.begin() + matchEnd, L' ');
    // The spaces may start a stamp together with the text after them; look again here.
    from = matchStart;
  }
  return wxString(work);
}

// Gives an empty string for a format that cannot be converted. The pattern is built afresh on each
// call, without the cache.
std::string timeFormatToRegexStr(const wxString& format) {
  std::string utf8Format;
  if (!timestampFormatToUtf8(format, utf8Format)) return std::string();
  return formatPattern(tokenizeFormat(utf8Format, false), PatternFlavor::Estimator);
}
