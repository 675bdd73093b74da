// Keeps popups (drop-down lists, menus, the colour popup) from taking the keyboard focus
// away from the field or editor the user is typing in. On X11 a frameless frame that the
// window manager maps is activated like any other window, which would move the typing
// into the popup; a popup made here is override-redirect (the window manager neither
// activates nor places it) and tells the toolkit it accepts no focus. A framed window
// that only shows something beside the window typed in (the video) takes the focus the
// window manager gives it and hands it on at once. Free functions on the user-interface
// thread; they own nothing.
#pragma once

class wxTopLevelWindow;
class wxWindow;

namespace PopupFocus {

// Call once, after the window is created and before it is first shown. The toolkit
// itself also focuses a window on a left press that no handler consumed; popup windows
// that can be pressed on pass themselves (and such children) to keepFocusOnPress.
void makeNonFocusing(wxTopLevelWindow* window);

// The part of makeNonFocusing that leaves the window to the window manager: it is neither
// activated when mapped nor given the focus on a click, so the keyboard stays with the
// window that has it. Call once, before the window is first shown.
void refuseFocus(wxTopLevelWindow* window);

// For a framed window that only shows something beside `target` (the video beside the
// main window). The window manager may activate it (a click, its window list, Alt+Tab,
// WM_TAKE_FOCUS), and the window takes that focus, as a window that declines it would
// leave the keyboard with whichever program had it. It hands the keyboard on at once to
// `target`, or to the modal dialog open over it, whose toolkit focus puts it back into the
// control that had it; the stacking order stays as the window manager made it. Keys that
// reach the window before that go to the same place. The window is not activated when
// mapped. Call once, before the window is first shown.
void passFocusOn(wxTopLevelWindow* window, wxTopLevelWindow* target);

// Puts the window on top of the stacking order without asking anybody for the focus
// (the toolkit's Raise presents the window, which asks the window manager, or without
// one the X server, to focus it).
void raise(wxTopLevelWindow* window);

// Consumes left presses on the window, so the toolkit does not move its idea of the
// keyboard focus into a popup that never receives the real focus. Global event catchers
// still see the presses first.
void keepFocusOnPress(wxWindow* window);

}  // namespace PopupFocus
