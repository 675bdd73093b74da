// Turns SIGTERM, SIGHUP and SIGINT (a shutdown, a logout's clean-up, `kill`, Ctrl+C) into
// a request to end the program that runs on the user-interface thread: the signal handler
// only writes to a pipe that the toolkit's event sources watch, so the request is heard in
// the main loop and in every modal dialog's loop alike. A logout sends SIGTERM and SIGHUP
// back to back, and closing a terminal sends SIGHUP twice, so a later signal leaves the
// first one's work (autosave copies, lock file, settings) alone until WORK_LIMIT has passed
// since the first arrived; one arriving later ends the process at once through its default
// action, and one that came earlier ends it when the limit is reached, so a program stuck
// in that work still ends. Installed once by ZtApp when the toolkit has started.
#pragma once

#include <chrono>
#include <functional>

namespace TerminationSignals {

// How long the first signal's work may take before a later signal ends the process.
constexpr std::chrono::seconds WORK_LIMIT{5};

// onRequest is called once, with the first signal's number, the next time an event loop
// runs. False when the signals could not be caught (they then keep their default action).
bool install(std::function<void(int signal)> onRequest);

}  // namespace TerminationSignals
