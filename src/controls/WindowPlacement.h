// Puts a top-level window in its place in a way that survives the window manager. A
// position given before the window is mapped is only a hint that a window manager may
// ignore (openbox places such a window at the top left), so the position is applied once
// more when the window is first mapped. Used by the application's start-up for the main
// window; user-interface thread only.
#pragma once

#include <wx/gdicmn.h>

class wxTopLevelWindow;

namespace WindowPlacement {

// Centres the window at its current size on the display under the mouse pointer: at once,
// and again when it is first mapped, unless it is maximised or full screen by then.
void centreOnPointerDisplay(wxTopLevelWindow* window);

// Moves the window's outer top-left corner (frame included) to the point: at once, and
// again when it is first mapped under the same condition.
void placeWhenMapped(wxTopLevelWindow* window, const wxPoint& topLeft);

}  // namespace WindowPlacement
