// Whether the user has typed ahead of the program: a key press is already queued on the
// display behind the event being handled. An editor uses it to take a burst of keys as
// one insertion when it falls behind.
#pragma once

namespace WaitingKeyPress {
// False when the display is not an X display or holds no key press yet.
bool any();
}  // namespace WaitingKeyPress
