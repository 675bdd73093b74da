#include "editor/LayoutSlicing.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int MIN_COUNT = 4;
constexpr int MAX_COUNT = 4000;
}  // namespace

void LayoutSlicing::addSample(long characters, long wrappedCharacters, int lines, int linesHeight) {
  if (lines <= 0 || linesHeight <= 0) return;
  sampleCharacters += std::max(0L, characters);
  sampleWrappedCharacters += std::max(0L, wrappedCharacters);
  sampleLines += lines;
  sampleHeight += linesHeight;
  ++sampleParagraphs;
}

void LayoutSlicing::clearSamples() {
  sampleCharacters = sampleWrappedCharacters = sampleLines = sampleHeight = sampleParagraphs = 0;
  boxHeights.clear();
}

std::optional<int> LayoutSlicing::boxHeight(const BoxKey& box) const {
  const auto known = boxHeights.find(box);
  if (known == boxHeights.end()) return std::nullopt;
  return known->second;
}

void LayoutSlicing::setFallback(int lineHeight, double charactersPerLine) {
  if (lineHeight > 0) fallbackLineHeight = lineHeight;
  if (charactersPerLine >= 1) fallbackCharactersPerLine = charactersPerLine;
}

int LayoutSlicing::estimatedHeight(long characters, int boxHeight) const {
  double perLine = fallbackCharactersPerLine;
  double lineHeight = fallbackLineHeight;
  if (sampleLines > 0) {
    lineHeight = double(sampleHeight) / sampleLines;
    if (sampleLines > sampleParagraphs) {
      // What a wrapped line holds, from the lines a wrap ended. (Taking each paragraph's
      // last line as half full instead put a text of paragraphs two or three lines long
      // a line short in every third paragraph: estimates too short walk the slices'
      // change in height through all the estimates below.)
      perLine = std::max(1.0, double(sampleWrappedCharacters) / double(sampleLines - sampleParagraphs));
    } else {
      // No paragraph wrapped: its last (only) line taken as half full.
      perLine = std::max(1.0, double(sampleCharacters) / std::max(0.5, 0.5 * sampleParagraphs));
    }
  }
  const double lines = std::max(1.0, std::ceil(std::max(0L, characters) / perLine));
  return std::max(1, int(std::lround(lines * lineHeight)) + boxHeight);
}

void LayoutSlicing::sliceTook(int laidOut, long milliseconds) {
  if (laidOut <= 0) return;
  // Scaled towards the target from what this slice cost per paragraph, growing at most
  // twofold at a time so that one cheap slice (short paragraphs) cannot make a long one.
  const double perParagraph = std::max(0.001, double(milliseconds) / laidOut);
  const double wanted = TARGET_MS / perParagraph;
  count = std::clamp(int(std::min(wanted, 2.0 * laidOut)), MIN_COUNT, MAX_COUNT);
}
