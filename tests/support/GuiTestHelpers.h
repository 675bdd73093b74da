// Helpers for tests that drive real wx windows on the test display.
#pragma once
#include <functional>

class wxWindow;

namespace zt::test {

// Handles pending events, timers and idle work for about the given time.
void pumpEvents(int milliseconds = 50);

// Pumps events until the condition holds or the time runs out; returns the condition.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 3000);

// Shows the window and waits until it is mapped and has had its first paint.
void showAndWait(wxWindow* window);

}  // namespace zt::test
