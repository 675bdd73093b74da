/*
 * Estimates the text in one forward scan that keeps no more than a position, a count and the group
 * depth. The loop tracks braces and hands each backslash to the control-word step, which decides
 * whether a group is skipped and moves past arguments and binary data. Both report characters
 * through one counting step, which drops those in skipped groups and those standing in for a
 * Unicode character.
 */
#include "documents/RtfTextAmount.h"

#include <cctype>
#include <cstdlib>
#include <string>

namespace {
bool isLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

// Groups whose content is never text.
bool opensSkippedGroup(std::string_view word) {
  return word == "*" || word == "fonttbl" || word == "colortbl" || word == "stylesheet" ||
         word == "info" || word == "pict" || word == "listtable" || word == "listoverridetable";
}

struct Scan {
  std::string_view rtf;
  std::size_t pos = 0;
  std::size_t count = 0;
  int skipDepth = 0;       // the depth of the group being skipped, 0 while counting
  int depth = 0;
  int fallbackToSkip = 0;  // characters after a \u that stand in for it
  bool groupJustOpened = false;

  void text() {
    if (skipDepth) return;
    if (fallbackToSkip > 0) {
      --fallbackToSkip;
      return;
    }
    ++count;
  }

  // After the backslash.
  void controlWord() {
    if (pos >= rtf.size()) return;
    const char first = rtf[pos];
    if (!isLetter(first)) {
      ++pos;
      if (first == '\'') {
        // This may carry pos past the end when the escape is cut short; the loops compare with <,
        // so they simply stop.
        pos += 2;  // \'hh
        text();
      } else if (first == '\\' || first == '{' || first == '}' || first == '~') {
        text();
      } else if (first == '*' && groupJustOpened && !skipDepth) {
        skipDepth = depth;
      }
      groupJustOpened = false;
      return;
    }
    const std::size_t start = pos;
    while (pos < rtf.size() && isLetter(rtf[pos])) ++pos;
    const std::string_view word = rtf.substr(start, pos - start);
    const std::size_t numberStart = pos;
    if (pos < rtf.size() && rtf[pos] == '-') ++pos;
    while (pos < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[pos]))) ++pos;
    const std::string digits(rtf.substr(numberStart, pos - numberStart));
    const long number = digits.empty() ? 0 : std::strtol(digits.c_str(), nullptr, 10);
    if (pos < rtf.size() && rtf[pos] == ' ') ++pos;
    if (groupJustOpened && !skipDepth && opensSkippedGroup(word)) skipDepth = depth;
    groupJustOpened = false;
    // The bytes are jumped even in a skipped group, since a brace or backslash among them would
    // upset the depth.
    if (word == "bin" && number > 0) {
      pos += static_cast<std::size_t>(number);
    } else if (word == "u") {
      text();
      fallbackToSkip = 1;
    } else if (word == "par" || word == "line" || word == "tab" || word == "cell") {
      text();
    }
  }

  std::size_t run(std::size_t stopAfter) {
    // Ends at stopAfter + 1 at the latest, which is enough for a caller testing for more than its
    // limit.
    while (pos < rtf.size() && count <= stopAfter) {
      const char c = rtf[pos++];
      if (c == '\\') {
        controlWord();
      } else if (c == '{') {
        ++depth;
        groupJustOpened = true;
        fallbackToSkip = 0;
      } else if (c == '}') {
        // Compared before depth drops, so inner groups do not end the skip. In {\rtf1{\fonttbl{\f0
        // Arial;}}Hi} the skip starts at depth 2, survives the brace at 3 and ends at 2, leaving a
        // count of 2.
        if (skipDepth == depth) skipDepth = 0;
        --depth;
        groupJustOpened = false;
        fallbackToSkip = 0;
      } else if (c != '\r' && c != '\n') {
        groupJustOpened = false;
        text();
      }
    }
    return count;
  }
};
}  // namespace

std::size_t rtfTextAmount(std::string_view rtf, std::size_t stopAfter) {
  Scan scan{rtf};
  return scan.run(stopAfter);
}
