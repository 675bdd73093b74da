/*
 * Works out a step from its two arguments alone and keeps no state.
 */
#include "mainwindow/ViewModeCycle.h"

ViewModeCycle::Step ViewModeCycle::next(int currentMode, bool reset) {
  if (reset) return Step{NORMAL, false, false, false};
  // In C++ the remainder keeps the sign, hence the added 3: -1 becomes 2, and the next mode is 0.
  const int current = ((currentMode % 3) + 3) % 3;
  const int mode = (current + 1) % 3;
  return Step{mode, mode != NORMAL, mode == FULL_SCREEN_DISTRACTION_FREE, true};
}
