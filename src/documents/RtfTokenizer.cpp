/*
 * Splits the bytes behind a backslash into one token, moving the source past everything that
 * belongs to it. Symbols are settled on the spot, while letter words collect their number and
 * delimiter before they are looked up by name. A token's name, word and data are views into the
 * source's bytes, so those bytes must outlive it. Two helpers work on such words later, reading a
 * number out of one or comparing it without regard to case.
 */
#include "documents/RtfTokenizer.h"

#include <climits>

namespace RtfTokenizer {

namespace {
constexpr int LINE_BREAK_CHAR = 29;  // the toolkit's line break inside a paragraph
constexpr size_t LONGEST_NAME = 32;  // longer words are no word the reader knows

bool isDigit(int c) { return c >= '0' && c <= '9'; }
bool isLetter(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool endsTimeMark(int c) {
  return c < 0 || c == ' ' || c == '(' || c == ')' || c == ';' || c == '{' || c == '}' ||
         c == '\\' || c == LINE_BREAK_CHAR || c == '\r' || c == '\n';
}

std::string_view view(const RtfByteSource& source, size_t begin) {
  return std::string_view(source.data() + begin, source.position() - begin);
}

// A name that is too long keeps the token's default id. The lower-case copy lives on this stack
// frame, so it serves the lookup alone and token.name keeps the spelling of the file.
void classify(RtfToken& token) {
  std::string_view name = token.name;
  if (name.size() > LONGEST_NAME) return;
  bool upper = false;
  for (char c : name) upper = upper || (c >= 'A' && c <= 'Z');
  char lower[LONGEST_NAME];
  if (upper) {
    for (size_t i = 0; i < name.size(); ++i) {
      const char c = name[i];
      lower[i] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    name = std::string_view(lower, name.size());
  }
  token.id = RtfControlWords::lookup(name);
  if (token.id == RtfWordId::SYMBOL) token.character = RtfControlWords::symbolCharacter(name);
}
}  // namespace

// The backslash must already be consumed. At the end of the input the token comes back with its
// defaults.
RtfToken readTag(RtfByteSource& source) {
  RtfToken token;
  const size_t begin = source.position();
  const int first = source.peek();
  if (first < 0) return token;

  if (!isLetter(first)) {
    source.get();
    token.symbol = true;
    if (first == '\'') {
      token.id = RtfWordId::HEX_ESCAPE;
      // The two bytes are taken without checking that they are hex digits.
      for (int i = 0; i < 2 && !source.atEnd(); ++i) source.get();
      // The foreign time mark of other transcription programs: "\'a4<" ms ">".
      if (view(source, begin) == "'a4" && source.peek() == '<') {
        while (!endsTimeMark(source.peek())) source.get();
        // The word is cut before the space is consumed: "'a4<1500> Hi" gives the word "'a4<1500>"
        // and leaves the source at "H". The id stays HEX_ESCAPE, so the longer word is what tells
        // a time mark from a plain escape.
        token.word = view(source, begin);
        if (source.peek() == ' ') source.get();
        token.name = token.word.substr(0, 1);
        return token;
      }
    } else if (first == '*') {
      token.id = RtfWordId::IGNORABLE;
    } else if (first == '~' || first == '_' || first == '-') {
      token.id = RtfWordId::SYMBOL;
      token.character = RtfControlWords::symbolCharacter(view(source, begin));
    } else {
      token.id = RtfWordId::EMPTY_SYMBOL;
    }
    token.word = view(source, begin);
    token.name = token.word.substr(0, 1);
    return token;
  }

  while (isLetter(source.peek())) source.get();
  token.name = view(source, begin);
  // A hyphen counts as a sign just when a digit follows; otherwise it stays in the source as text.
  const bool negative = source.peek() == '-' && isDigit(source.peekSecond());
  if (negative || isDigit(source.peek())) {
    if (negative) source.get();
    long long value = 0;
    while (isDigit(source.peek())) {
      value = value * 10 + (source.get() - '0');
      // Capping at one above INT_MAX keeps the sum from overflowing however many digits follow,
      // yet still lets a negative number reach INT_MIN: -99999999999 becomes -2147483648, and
      // without the sign it becomes 2147483647.
      if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) value = -value;
    if (value > INT_MAX) value = INT_MAX;
    token.hasParam = true;
    token.param = static_cast<long>(value);
  }
  token.word = view(source, begin);
  if (source.peek() == ' ') source.get();
  classify(token);
  // Needs the id from classify, and the delimiting space already gone, or the data would start one
  // byte early.
  if (token.id == RtfWordId::BIN && token.param > 0) {
    const size_t dataBegin = source.position();
    source.skip(static_cast<size_t>(token.param));
    token.data = view(source, dataBegin);
  }
  return token;
}

// Skips blanks and an optional sign behind the prefix and ignores whatever follows the digits, so
// "fs24" with a prefix of 2 gives 24. Without a digit it returns false and leaves number
// untouched.
bool numberAfter(std::string_view word, size_t prefixLength, long& number) {
  size_t i = prefixLength;
  const size_t length = word.size();
  while (i < length && (word[i] == ' ' || word[i] == '\t' || word[i] == '\n' || word[i] == '\r' ||
                        word[i] == '\v' || word[i] == '\f'))
    ++i;
  bool negative = false;
  if (i < length && (word[i] == '-' || word[i] == '+')) negative = word[i++] == '-';
  if (i >= length || !isDigit(word[i])) return false;
  long long value = 0;
  for (; i < length && isDigit(word[i]); ++i) {
    value = value * 10 + (word[i] - '0');
    if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) value = -value;
  if (value > INT_MAX) value = INT_MAX;
  if (value < INT_MIN) value = INT_MIN;
  number = static_cast<long>(value);
  return true;
}

bool sameWord(std::string_view word, const char* other) {
  size_t i = 0;
  for (; other[i] != '\0'; ++i) {
    if (i >= word.size()) return false;
    char a = word[i];
    char b = other[i];
    if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
    if (b >= 'A' && b <= 'Z') b = static_cast<char>(b - 'A' + 'a');
    if (a != b) return false;
  }
  // Reaching the end of other is not enough: "fs" must not match "f".
  return i == word.size();
}

}  // namespace RtfTokenizer
