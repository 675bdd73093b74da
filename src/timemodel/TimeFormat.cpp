/*
 * Turns a time-stamp format into pieces and derives from these both rendered times and regular
 * expressions. tokenizeFormat comes first; its pieces go to renderFormat, which writes a time, or
 * to formatPattern, which builds an expression in one of three flavors. compiledFormat bundles the
 * expressions of a UTF-8 format, compiled on first use and kept in a small cache behind a mutex.
 * The cached objects are immutable and shared, so threads can use them after the lock is released.
 */
#include "timemodel/TimeFormat.h"

#include "core/TextConversionsUtf8.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

#include <wx/string.h>

namespace zt::timemodel {

namespace {

// Widens char by char, so the text must be ASCII; digits and pattern strings are the same in both
// character types.
template <class CharT>
void appendAscii(std::basic_string<CharT>& out, const char* text) {
  for (; *text; ++text) out.push_back(static_cast<CharT>(*text));
}

// Characters with a meaning outside bracket expressions. Literals are placed only there, so "-"
// needs no escape.
bool isRegexSpecial(unsigned c) {
  switch (c) {
    case '.': case '^': case '$': case '|': case '(': case ')': case '[': case ']':
    case '{': case '}': case '*': case '+': case '?': case '\\':
      return true;
    default:
      return false;
  }
}

// The default is meant for mmm, mm and m. Literal and Frame would also land there, so callers must
// sort them out first.
TimeField fieldOf(TimeToken token) {
  switch (token) {
    case TimeToken::HH: case TimeToken::H: return HOURS;
    case TimeToken::MM: case TimeToken::M: return MINUTES;
    case TimeToken::SS: case TimeToken::S: return SECONDS;
    default: return FRACTION;
  }
}

const char* findDigits(TimeToken token) {
  switch (token) {
    case TimeToken::HH: return "[0-9]{2}";
    case TimeToken::H: return "[0-9]+";
    case TimeToken::MM: return "[0-9]{2}";
    case TimeToken::M: return "[0-9]{1,2}";
    case TimeToken::SS: return "[0-9]{2}";
    case TimeToken::S: return "[0-9]{1,2}";
    case TimeToken::mmm: return "[0-9]{3}";
    case TimeToken::mm: return "[0-9]{2}";
    default: return "[0-9]";
  }
}

// Two-letter minutes and seconds are held to 00-59 here, while single-letter tokens take digit
// runs of any length.
const char* estimatorDigits(TimeToken token) {
  switch (token) {
    case TimeToken::HH: return "[0-9]{2}";
    case TimeToken::MM: case TimeToken::SS: return "[0-5][0-9]";
    case TimeToken::mmm: return "[0-9]{3}";
    case TimeToken::mm: return "[0-9]{2}";
    default: return "[0-9]+";  // H, M, S, m
  }
}

// Used for the one field being read. HH takes two or more digits, so "100" is read as 100 hours,
// and minutes or seconds above 59 fail to match, which leaves the field at 0.
const char* ownFieldDigits(TimeToken token) {
  switch (token) {
    case TimeToken::HH: return "[0-9]{2,}";
    case TimeToken::H: return "[0-9]+";
    case TimeToken::MM: case TimeToken::SS: return "[0-5][0-9]";
    case TimeToken::M: case TimeToken::S: return "[0-5]?[0-9]";
    case TimeToken::mmm: return "[0-9]{3}";
    case TimeToken::mm: return "[0-9]{2}";
    default: return "[0-9]";
  }
}

// Patterns of one width. Only one field of a run of digit fields without a separating
// literal may vary in width: two of them side by side ("MS") cannot be told apart anyway,
// and many of them would make the engine try every split of a long digit run.
bool isVariableWidth(const char* digits) {
  // Judged by the quantifier: "{2}" has none of the three signs and counts as fixed, "{2,}" and
  // "{1,2}" are caught by the comma. A new digit pattern must keep to these forms to be
  // recognized.
  const std::string pattern(digits);
  return pattern.find('+') != std::string::npos || pattern.find(',') != std::string::npos ||
         pattern.find('?') != std::string::npos;
}

const char* fixedDigits(TimeToken token) {
  return token == TimeToken::HH ? "[0-9]{2}" : "[0-9]";
}

}  // namespace

// Literal characters gather until a token or the end of the format flushes them, so neighbouring
// literals form one piece: "#HH:MM" gives "#", HH, ":", MM.
template <class CharT>
std::vector<FormatPiece<CharT>> tokenizeFormat(const std::basic_string<CharT>& format,
                                               bool withFrames) {
  std::vector<FormatPiece<CharT>> pieces;
  std::basic_string<CharT> literal;
  auto emit = [&](TimeToken token) {
    if (!literal.empty()) {
      pieces.push_back({TimeToken::Literal, literal});
      literal.clear();
    }
    pieces.push_back({token, {}});
  };
  const std::size_t n = format.size();
  std::size_t i = 0;
  while (i < n) {
    const CharT c = format[i];
    if (c == 'H' || c == 'M' || c == 'S' || c == 'm') {
      std::size_t run = 0;
      while (i + run < n && format[i + run] == c) ++run;
      i += run;
      // Fractions are cut in threes first: "mmmmm" becomes mmm then mm, "mmmm" becomes mmm then m.
      if (c == 'm') {
        for (; run >= 3; run -= 3) emit(TimeToken::mmm);
        if (run == 2) emit(TimeToken::mm);
        if (run == 1) emit(TimeToken::m);
        continue;
      }
      const TimeToken two = c == 'H' ? TimeToken::HH : c == 'M' ? TimeToken::MM : TimeToken::SS;
      const TimeToken one = c == 'H' ? TimeToken::H : c == 'M' ? TimeToken::M : TimeToken::S;
      for (; run >= 2; run -= 2) emit(two);
      if (run == 1) emit(one);
    } else if (withFrames && c == 'f') {
      emit(TimeToken::Frame);
      ++i;
    } else {
      literal.push_back(c);
      ++i;
    }
  }
  if (!literal.empty()) pieces.push_back({TimeToken::Literal, literal});
  return pieces;
}

// Values are truncated, not rounded. 3723456 ms splits into 1 h, 2 min, 3 s and 456 ms, so
// "#HH:MM:SS-m#" gives "#01:02:03-4#"; a Frame piece would give 456 / 40 = 11.
template <class CharT>
std::basic_string<CharT> renderFormat(const std::vector<FormatPiece<CharT>>& pieces,
                                      long long ms) {
  if (ms < 0) ms = 0;
  const long long millis = ms % 1000;
  const long long seconds = (ms / 1000) % 60;
  const long long minutes = (ms / 60000) % 60;
  const long long hours = ms / 3600000;
  std::basic_string<CharT> out;
  char buffer[32];
  for (const FormatPiece<CharT>& piece : pieces) {
    const char* pattern = "%lld";
    long long value = 0;
    switch (piece.token) {
      case TimeToken::Literal: out += piece.literal; continue;
      case TimeToken::HH: pattern = "%02lld"; value = hours; break;
      case TimeToken::H: value = hours; break;
      case TimeToken::MM: pattern = "%02lld"; value = minutes; break;
      case TimeToken::M: value = minutes; break;
      case TimeToken::SS: pattern = "%02lld"; value = seconds; break;
      case TimeToken::S: value = seconds; break;
      case TimeToken::mmm: pattern = "%03lld"; value = millis; break;
      case TimeToken::mm: pattern = "%02lld"; value = millis / 10; break;
      case TimeToken::m: value = millis / 100; break;
      case TimeToken::Frame: value = millis / 40; break;
    }
    std::snprintf(buffer, sizeof buffer, pattern, value);
    appendAscii(out, buffer);
  }
  return out;
}

// Walks the pieces once and appends the digit pattern of each token or the escaped literal. For
// "#HH:MM#", Find gives "#[0-9]{2}:[0-9]{2}#", while ParseField for MINUTES gives
// "#[0-9]{2}:([0-5][0-9])#". The default field of HOURS matters only to ParseField.
template <class CharT>
std::basic_string<CharT> formatPattern(const std::vector<FormatPiece<CharT>>& pieces,
                                       PatternFlavor flavor, TimeField field) {
  std::basic_string<CharT> out;
  bool captured = false;
  // Whether the current run of digit fields (tokens not parted by a literal that holds a
  // non-digit) already has a field of variable width.
  bool variableInRun = false;
  for (const FormatPiece<CharT>& piece : pieces) {
    if (piece.token == TimeToken::Literal || piece.token == TimeToken::Frame) {
      if (piece.token == TimeToken::Frame) {
        out.push_back(static_cast<CharT>('f'));
        variableInRun = false;
        continue;
      }
      for (CharT c : piece.literal) {
        // A literal digit does not end the run: in "H5M" the hours pattern could swallow the 5 as
        // well, so the fields are still not parted.
        if (c < '0' || c > '9') variableInRun = false;
        if (isRegexSpecial(static_cast<unsigned>(c))) out.push_back(static_cast<CharT>('\\'));
        out.push_back(c);
      }
      continue;
    }
    const bool own = flavor == PatternFlavor::ParseField && fieldOf(piece.token) == field;
    const char* digits = flavor == PatternFlavor::Estimator ? estimatorDigits(piece.token)
                         : own                              ? ownFieldDigits(piece.token)
                                                            : findDigits(piece.token);
    // For "HMS" in the Find flavor, H keeps "[0-9]+" while M and S are cut to one digit. The
    // replacement has to happen before the group is written below.
    if (isVariableWidth(digits)) {
      if (variableInRun) digits = fixedDigits(piece.token);
      else variableInRun = true;
    }
    // The parser reads group 1, so a repeated token of the same field must not open a second
    // capturing group.
    if (own) {
      appendAscii(out, captured ? "(?:" : "(");
      appendAscii(out, digits);
      appendAscii(out, ")");
      captured = true;
    } else {
      appendAscii(out, digits);
    }
  }
  return out;
}

// The template bodies are visible only here, so other sources can link just these char and wchar_t
// instances. A further character type needs its own lines.
template std::vector<FormatPiece<char>> tokenizeFormat(const std::string&, bool);
template std::vector<FormatPiece<wchar_t>> tokenizeFormat(const std::wstring&, bool);
template std::string renderFormat(const std::vector<FormatPiece<char>>&, long long);
template std::wstring renderFormat(const std::vector<FormatPiece<wchar_t>>&, long long);
template std::string formatPattern(const std::vector<FormatPiece<char>>&, PatternFlavor,
                                   TimeField);
template std::wstring formatPattern(const std::vector<FormatPiece<wchar_t>>&, PatternFlavor,
                                    TimeField);

namespace {

// Builds one ParseField expression for each field the format names; the others stay null and count
// as 0 when a stamp is parsed. Frames are off, so "f" is a literal in these expressions.
std::shared_ptr<const CompiledFormat> compileFormat(const std::string& utf8Format) {
  auto compiled = std::make_shared<CompiledFormat>();
  const std::vector<FormatPiece<char>> pieces = tokenizeFormat(utf8Format, false);
  bool present[FIELD_COUNT] = {false, false, false, false};
  for (const FormatPiece<char>& piece : pieces) {
    if (piece.token == TimeToken::Literal) continue;
    compiled->hasTokens = true;
    present[fieldOf(piece.token)] = true;
  }
  for (int field = 0; field < FIELD_COUNT; ++field) {
    if (present[field])
      compiled->fields[field] = compileNarrow(
          formatPattern(pieces, PatternFlavor::ParseField, static_cast<TimeField>(field)));
  }
  compiled->estimatorPattern = formatPattern(pieces, PatternFlavor::Estimator);
  // The find expression runs on the editors' wide text; a format that is no valid UTF-8
  // (only possible for byte strings handed to the parser) gets none.
  wxString wide;
  if (!utf8_decode_strict(utf8Format.data(), utf8Format.size(), wide)) return compiled;
  const std::wstring wideFormat = wide.ToStdWstring();
  compiled->find = compileWide(formatPattern(tokenizeFormat(wideFormat, false),
                                             PatternFlavor::Find));
  return compiled;
}

// Entries are ordered by last use, newest first, and a linear search is enough for eight.
struct FormatCache {
  static constexpr std::size_t CAPACITY = 8;
  std::mutex mutex;
  std::vector<std::pair<std::string, std::shared_ptr<const CompiledFormat>>> entries;
};

// Never freed, like the expression cache: workers may parse stamps during exit.
FormatCache& formatCache() {
  static FormatCache* cache = new FormatCache;
  return *cache;
}

}  // namespace

// A miss compiles outside the lock, so a slow compilation does not hold up other threads. Two
// threads may thus insert the same format twice; lookups find the front one and the other ages
// out. The shared pointer keeps an evicted entry alive for whoever still uses it.
std::shared_ptr<const CompiledFormat> compiledFormat(const std::string& utf8Format) {
  FormatCache& cache = formatCache();
  {
    std::lock_guard<std::mutex> lock(cache.mutex);
    for (std::size_t i = 0; i < cache.entries.size(); ++i) {
      if (cache.entries[i].first == utf8Format) {
        // Moves the hit to the front and keeps the order of the rest: a hit on C in A, B, C gives
        // C, A, B.
        std::rotate(cache.entries.begin(), cache.entries.begin() + i,
                    cache.entries.begin() + i + 1);
        return cache.entries.front().second;
      }
    }
  }
  std::shared_ptr<const CompiledFormat> compiled = compileFormat(utf8Format);
  std::lock_guard<std::mutex> lock(cache.mutex);
  cache.entries.insert(cache.entries.begin(), {utf8Format, compiled});
  if (cache.entries.size() > FormatCache::CAPACITY) cache.entries.pop_back();
  return compiled;
}

}  // namespace zt::timemodel
