// The main window's view modes as a rule without windows: which mode follows which, and
// what each step asks of the window (full screen, the distraction-free layout, whether
// the window's remembered mode moves). Used by MainFrame::toggleViewMode.
#pragma once

namespace ViewModeCycle {

// 0 the normal window, 1 full screen with only the transcript on a dark ground, 2 full
// screen with the normal layout.
constexpr int NORMAL = 0;
constexpr int FULL_SCREEN_DISTRACTION_FREE = 1;
constexpr int FULL_SCREEN_NORMAL = 2;

struct Step {
  int mode;              // the mode the window shows after the step
  bool fullScreen;       // full screen is wanted
  bool distractionFree;  // the distraction-free layout is wanted
  bool storesMode;       // the window's current mode becomes `mode`
};

// reset false: the next mode of the cycle 0 -> 1 -> 2 -> 0. reset true: back to the
// normal window without changing the remembered mode (Escape, which then clears it
// itself, and closing, which only needs the normal window to measure it). A current mode
// outside 0..2 counts as its remainder modulo 3.
Step next(int currentMode, bool reset);

}  // namespace ViewModeCycle
