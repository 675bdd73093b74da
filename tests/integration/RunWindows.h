// The windows of a program run that tests wait for: its main window, a dialog standing
// over it, and a window going away.
#pragma once

#include "ProgramRun.h"

namespace zt::test {

// The main window, once it is mapped; 0 when none shows within the run's wait.
unsigned long mainWindowOf(ProgramRun& run);

// A window of the program that is transient for another (a question, a file dialog); 0
// when there is none.
unsigned long dialogOver(ProgramRun& run);

// Whether the window `id` is gone within a bounded wait.
bool windowGone(ProgramRun& run, unsigned long id);

}  // namespace zt::test
