// A private Xvfb server per test process, so GUI test programs can run in parallel
// without sharing focus, pointer or window-manager state.
#pragma once
#include <string>

namespace zt::test {

// Starts Xvfb (1280x1024, 24 bit) on a free display and sets DISPLAY; returns false
// (and leaves DISPLAY alone) when Xvfb is not installed. The server ends with the process.
bool startPrivateDisplay();

// Starts a small window manager (openbox) on the current display, once per process.
// Needed by tests of focus between top-level windows, maximising and close requests.
bool startWindowManager();

// XInitThreads(), kept here so test sources never see Xlib's macros (None, Bool).
void initXThreads();

}  // namespace zt::test
