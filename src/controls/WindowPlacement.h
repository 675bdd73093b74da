// Puts a top-level window in its place in a way that survives the window manager. A
// position given before the window is mapped is only a hint that a window manager may
// ignore (openbox places such a window at the top left), so the position is applied once
// more when the window is first mapped. Until the window manager has answered that move,
// the window's position on screen is not yet the one it keeps: `whenPlaced` lets another
// window wait for it. Used by the application's start-up for the main window and by the
// media window; user-interface thread only.
#pragma once

#include <functional>
#include <wx/gdicmn.h>

class wxTopLevelWindow;

namespace WindowPlacement {

// Centres the window at its current size on the display under the mouse pointer: at once,
// and again when it is first mapped, unless it is maximised or full screen by then.
void centreOnPointerDisplay(wxTopLevelWindow* window);

// Moves the window's outer top-left corner (frame included) to the point: at once, and
// again when it is first mapped under the same condition. A later call before the map
// replaces the point.
void placeWhenMapped(wxTopLevelWindow* window, const wxPoint& topLeft);

// Runs `placed` once the window stands where it stays: at once for a window with no
// placement pending, otherwise after it was mapped and the window manager answered the
// move made then (or, when it already stood there, at the map). Dropped when the window
// is destroyed first.
void whenPlaced(wxTopLevelWindow* window, std::function<void()> placed);

// Whether a placement of the window waits for its map or for the window manager's answer.
bool isPlacing(wxTopLevelWindow* window);

// The window's outer rectangle (frame included) as the X server has it now; before the
// map, the position asked for with the toolkit's size.
wxRect frameRect(wxTopLevelWindow* window);

// The window's outer top-left corner (frame included) as the X server has it now (the
// toolkit's own idea of it may lag behind the window manager); before the map, the
// position asked for.
wxPoint frameOrigin(wxTopLevelWindow* window);

}  // namespace WindowPlacement
