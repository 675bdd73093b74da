// The rules of laying out a long text a slice at a time: how tall a paragraph not yet
// laid out is taken to be, and how many paragraphs the next slice lays out so that it
// stays near its time budget. No windows; the editor (ZtRichTextCtrl) owns one.
#pragma once

#include <array>
#include <chrono>
#include <map>
#include <optional>

class LayoutSlicing {
 public:
  using Clock = std::chrono::steady_clock;

  // The time one slice aims at; one slice must not keep input waiting noticeably.
  static constexpr long TARGET_MS = 30;

  // What a laid-out sample of the text showed: its characters, those of its lines but the
  // last (the lines a wrap ended), its lines and their height (without what the
  // paragraph's margins and spacing add).
  void addSample(long characters, long wrappedCharacters, int lines, int linesHeight);
  // Forgets the samples and the box heights.
  void clearSamples();
  // Fallback measures for a text without a sample yet (the font's line height and the
  // characters one line holds).
  void setFallback(int lineHeight, double charactersPerLine);
  // The estimated height of a paragraph of that many characters (at least one line), with
  // the height its margins, padding, borders and spacing add to its lines.
  int estimatedHeight(long characters, int boxHeight = 0) const;

  // A paragraph's vertical margins, padding, borders and spacing as its attributes hold
  // them (values and units): paragraphs alike in these add the same height to their lines.
  using BoxKey = std::array<int, 14>;
  // What a laid-out paragraph with that box added to its lines.
  void learnBox(const BoxKey& box, int height) { boxHeights[box] = height; }
  // The height a box adds, once a paragraph with it was laid out.
  std::optional<int> boxHeight(const BoxKey& box) const;

  // The number of paragraphs the next slice lays out.
  int nextCount() const { return count; }
  // How long the last slice of `laidOut` paragraphs took; adjusts the next count.
  void sliceTook(int laidOut, long milliseconds);

  // A slice begins at `now`, or has ended. A slice stops once it has taken the target
  // time, whatever its count: the count follows the slices before it, and a new zoom
  // scale or a part the helper threads have not measured yet makes each paragraph many
  // times dearer than theirs.
  void beginSlice(Clock::time_point now) { sliceDeadline = now + budget; }
  void endSlice() { sliceDeadline = Clock::time_point::max(); }
  // The time a slice may take (TARGET_MS); tests give none, so that each slice stops after
  // its first paragraph.
  void setBudget(std::chrono::milliseconds time) { budget = time; }
  // Whether a slice is under way and has used its time by `now`.
  bool sliceOverdue(Clock::time_point now) const { return now >= sliceDeadline; }

 private:
  long sampleCharacters = 0;
  long sampleWrappedCharacters = 0;
  long sampleLines = 0;
  long sampleHeight = 0;  // of the lines alone
  long sampleParagraphs = 0;
  // A text holds few kinds of paragraph (its own, pasted ones, a memo's).
  std::map<BoxKey, int> boxHeights;
  int fallbackLineHeight = 16;
  double fallbackCharactersPerLine = 80;
  int count = 20;
  std::chrono::milliseconds budget{TARGET_MS};
  Clock::time_point sliceDeadline = Clock::time_point::max();
};
