// Puts a top-level window back into the window manager's task list and Alt+Tab after it
// was a utility window for a while (the media window during full screen). xfwm4 and
// metacity mark a utility or transient window skip-taskbar and skip-pager themselves and
// keep those states when it becomes a normal window again; the toolkit never set them, so
// it would never ask for them off. User-interface thread only.
#pragma once

class wxTopLevelWindow;

namespace WindowListing {

// Asks the window manager to list the window again (a hidden one once it is shown), and
// asks once more each time the window manager writes the window's state with a skip state
// still in it (it may work the type change out after the first request), a few times at
// most.
void listAgain(wxTopLevelWindow* window);

}  // namespace WindowListing
