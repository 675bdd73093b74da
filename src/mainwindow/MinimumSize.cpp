/*
 * Plain arithmetic on the header's constants, with no state kept between calls.
 */
#include "mainwindow/MinimumSize.h"

#include <algorithm>

MinimumSize::Result MinimumSize::compute(bool staticPageWidth, int editorMinWidth) {
  if (!staticPageWidth) return Result{wxSize(BASE_WIDTH, BASE_HEIGHT), LEFT_MIN};
  // The cap is 32767 - 378 - 323 = 32066, so the sums below neither overflow nor pass LARGEST.
  const int page = std::clamp(editorMinWidth, 0, LARGEST - LEFT_EXTRA - RIGHT_EXTRA);
  // A page of 332 or less gives 710; one of 800 gives 1178 and a window 1501 wide.
  const int left = std::max(page + LEFT_EXTRA, LEFT_MIN);
  return Result{wxSize(left + RIGHT_EXTRA, BASE_HEIGHT), left};
}

wxSize MinimumSize::startSize(const wxSize& stored) {
  auto usable = [](int value) { return value > 0 && value <= LARGEST; };
  return wxSize(usable(stored.x) ? stored.x : BASE_WIDTH,
                usable(stored.y) ? stored.y : BASE_HEIGHT);
}
