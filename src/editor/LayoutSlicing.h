// The rules of laying out a long text a slice at a time: how tall a paragraph not yet
// laid out is taken to be, and how many paragraphs the next slice lays out so that it
// stays near its time budget. No windows; the editor (ZtRichTextCtrl) owns one.
#pragma once

#include <chrono>

class LayoutSlicing {
 public:
  using Clock = std::chrono::steady_clock;

  // The time one slice aims at; one slice must not keep input waiting noticeably.
  static constexpr long TARGET_MS = 30;

  // What a laid-out sample of the text showed: its characters, wrapped lines and height.
  void addSample(long characters, int lines, int height);
  void clearSamples();
  // Fallback measures for a text without a sample yet (the font's line height and the
  // characters one line holds).
  void setFallback(int lineHeight, double charactersPerLine);
  // The estimated height of a paragraph of that many characters (at least one line).
  int estimatedHeight(long characters) const;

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
  long sampleLines = 0;
  long sampleHeight = 0;
  long sampleParagraphs = 0;
  int fallbackLineHeight = 16;
  double fallbackCharactersPerLine = 80;
  int count = 20;
  std::chrono::milliseconds budget{TARGET_MS};
  Clock::time_point sliceDeadline = Clock::time_point::max();
};
