#include "editor/LayoutSlicing.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int MIN_COUNT = 4;
constexpr int MAX_COUNT = 4000;
}  // namespace

void LayoutSlicing::addSample(long characters, int lines, int height) {
  if (lines <= 0 || height <= 0) return;
  sampleCharacters += std::max(0L, characters);
  sampleLines += lines;
  sampleHeight += height;
  ++sampleParagraphs;
}

void LayoutSlicing::clearSamples() {
  sampleCharacters = sampleLines = sampleHeight = sampleParagraphs = 0;
}

void LayoutSlicing::setFallback(int lineHeight, double charactersPerLine) {
  if (lineHeight > 0) fallbackLineHeight = lineHeight;
  if (charactersPerLine >= 1) fallbackCharactersPerLine = charactersPerLine;
}

int LayoutSlicing::estimatedHeight(long characters) const {
  double perLine = fallbackCharactersPerLine;
  double lineHeight = fallbackLineHeight;
  if (sampleLines > 0) {
    lineHeight = double(sampleHeight) / sampleLines;
    // A paragraph's last line is mostly not full: half a line of each is no text.
    const double fullLines = std::max(0.5, sampleLines - 0.5 * sampleParagraphs);
    perLine = std::max(1.0, double(sampleCharacters) / fullLines);
  }
  const double lines = std::max(1.0, std::ceil(std::max(0L, characters) / perLine));
  return std::max(1, int(std::lround(lines * lineHeight)));
}

void LayoutSlicing::sliceTook(int laidOut, long milliseconds) {
  if (laidOut <= 0) return;
  // Scaled towards the target from what this slice cost per paragraph, growing at most
  // twofold at a time so that one cheap slice (short paragraphs) cannot make a long one.
  const double perParagraph = std::max(0.001, double(milliseconds) / laidOut);
  const double wanted = TARGET_MS / perParagraph;
  count = std::clamp(int(std::min(wanted, 2.0 * laidOut)), MIN_COUNT, MAX_COUNT);
}
