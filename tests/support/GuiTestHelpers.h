// Helpers for tests that drive real wx windows on the test display.
#pragma once
#include <functional>
#include <wx/event.h>

class wxWindow;

namespace zt::test {

// Handles pending events, timers and idle work for about the given time.
void pumpEvents(int milliseconds = 50);

// Pumps events until the condition holds or the time runs out; returns the condition.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 3000);

// Sends a key event of the given type (key down or up) straight to the window's handler,
// with the wxMOD_* modifiers set; returns whether a handler processed it.
bool sendKeyEvent(wxEventType type, wxWindow* window, int keyCode, int modifiers = 0);

// Shows the window and waits until it is mapped and has had its first paint.
void showAndWait(wxWindow* window);

}  // namespace zt::test
