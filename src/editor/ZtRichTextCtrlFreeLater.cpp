// Freeing the paragraphs an undo step held. Starting a command drops the redo steps, and
// the step of a paste over a whole long transcript holds all of its paragraphs: freeing
// them was a quarter of a second of the main thread, in the middle of the zoom or key
// that dropped them. They go a few milliseconds at a time when the window is idle. Not on
// another thread: their attributes share reference-counted data (colours) with the text.
#include "editor/ZtRichTextCtrl.h"

#include <chrono>

namespace {

// Fewer are freed at once: that costs less than a millisecond.
constexpr size_t FREED_AT_ONCE = 1000;
// The time one idle round spends freeing, and how many it frees between looks at the clock.
constexpr auto FREEING_TIME = std::chrono::milliseconds(8);
constexpr size_t FREED_BETWEEN_LOOKS = 128;

}  // namespace

void ZtRichTextCtrl::freeWhenIdle(std::vector<wxRichTextParagraph*> paragraphs) {
  if (paragraphs.size() < FREED_AT_ONCE && paragraphsToFree.empty()) {
    for (wxRichTextParagraph* paragraph : paragraphs) delete paragraph;
    return;
  }
  if (paragraphsToFree.empty()) Bind(wxEVT_IDLE, &ZtRichTextCtrl::freeSomeParagraphs, this);
  paragraphsToFree.reserve(paragraphsToFree.size() + paragraphs.size());
  for (wxRichTextParagraph* paragraph : paragraphs) paragraphsToFree.emplace_back(paragraph);
}

void ZtRichTextCtrl::freeSomeParagraphs(wxIdleEvent& event) {
  event.Skip();
  // A layout's slices come first (they ask for more idle time themselves).
  if (isLayoutPending() || GetFullLayoutRequired()) return;
  const auto until = std::chrono::steady_clock::now() + FREEING_TIME;
  size_t freed = 0;
  while (!paragraphsToFree.empty()) {
    paragraphsToFree.pop_back();
    if (++freed % FREED_BETWEEN_LOOKS == 0 && std::chrono::steady_clock::now() >= until) break;
  }
  if (paragraphsToFree.empty()) {
    paragraphsToFree.shrink_to_fit();
    Unbind(wxEVT_IDLE, &ZtRichTextCtrl::freeSomeParagraphs, this);
  } else {
    event.RequestMore();
  }
}
