#include "documents/RtfTokenizer.h"

#include <climits>

namespace RtfTokenizer {

namespace {
constexpr int LINE_BREAK_CHAR = 29;  // the toolkit's line break inside a paragraph

bool isDigit(int c) { return c >= '0' && c <= '9'; }

bool endsWord(int c) {
  return c < 0 || c == ' ' || c == '(' || c == ')' || c == ';' || c == '{' || c == '}' ||
         c == '\\' || c == LINE_BREAK_CHAR || c == '\r' || c == '\n';
}

// Appends bytes up to the end of the word; a blank ends it and is consumed.
void readRest(RtfByteSource& source, std::string& word) {
  while (!endsWord(source.peek())) word += static_cast<char>(source.get());
  if (source.peek() == ' ') source.get();
}
}  // namespace

RtfToken readTag(RtfByteSource& source) {
  RtfToken token;
  std::string& word = token.word;
  const int first = source.peek();
  if (first < 0) return token;

  if (first == '\'') {
    word += static_cast<char>(source.get());
    for (int i = 0; i < 2 && !source.atEnd(); ++i) word += static_cast<char>(source.get());
    if (word == "'a4" && source.peek() == '<') readRest(source, word);
    return token;
  }
  if (first == '~' || first == '_') {
    source.get();
    word = first == '~' ? "u160" : "u8209";
    token.fromSymbol = true;
    return token;
  }
  if (first == '|' || first == '-' || first == ':') {
    source.get();
    return token;
  }
  if (first == 'u' || first == 'f' || first == 'c') {
    word += static_cast<char>(source.get());
    const int second = source.peek();
    if ((first == 'f' && second == 's') || (first == 'c' && second == 'f') ||
        (first == 'u' && second == 'c'))
      word += static_cast<char>(source.get());
    // A Unicode word may carry the negative 16-bit form of its code; the minus sign
    // belongs to the number, so the fallback right after it stays outside the word.
    const bool negativeUnicode =
        word == "u" && source.peek() == '-' && isDigit(source.peekSecond());
    if (negativeUnicode) word += static_cast<char>(source.get());
    if (isDigit(source.peek())) {
      while (isDigit(source.peek())) word += static_cast<char>(source.get());
      if (source.peek() == ' ') source.get();
      return token;
    }
  }
  readRest(source, word);
  return token;
}

bool numberAfter(const std::string& word, size_t prefixLength, long& number) {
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

bool sameWord(const std::string& word, const char* other) {
  size_t i = 0;
  for (; other[i] != '\0'; ++i) {
    if (i >= word.size()) return false;
    char a = word[i];
    char b = other[i];
    if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
    if (b >= 'A' && b <= 'Z') b = static_cast<char>(b - 'A' + 'a');
    if (a != b) return false;
  }
  return i == word.size();
}

}  // namespace RtfTokenizer
