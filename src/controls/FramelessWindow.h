// Size rules for a top-level window that the window manager does not frame (the program's
// painted dialogs and popups): its whole size is its client area, whatever frame the
// window manager would give an ordinary window. Called once by the window's constructor.
#pragma once

class wxTopLevelWindow;

namespace FramelessWindow {

// Before the first map the toolkit asks the window manager for the frame extents it will
// add and takes them out of the window's size; xfwm4 and icewm answer with the frame of an
// ordinary window even for one that asks for no decoration, so the content lost its
// bottom rows and right edge, pinned there by the size hints of a window that cannot be
// resized. The window is shown at once with no frame counted; should a window manager
// frame it after all, the toolkit keeps the client area and grows the outer size.
void keepWholeSizeAsClientArea(wxTopLevelWindow* window);

}  // namespace FramelessWindow
