// When the connection to the X display breaks (the session ended, the server went away),
// the toolkit's handler ends the process at once: nothing would be saved. This hook runs
// before it, on the user-interface thread, so that what needs no display (the autosave
// copies, the settings files) is written; then the toolkit's handler ends the process as
// before. Installed once by ZtApp after the toolkit opened the display.
#pragma once

#include <functional>

namespace DisplayLoss {

// beforeEnd runs at most once, and only when the loss is met on the user-interface thread.
void install(std::function<void()> beforeEnd);

}  // namespace DisplayLoss
