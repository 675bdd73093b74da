// Turns SIGTERM, SIGHUP and SIGINT (a shutdown, a logout's clean-up, `kill`, Ctrl+C) into
// a request to end the program that runs on the user-interface thread: the signal handler
// only writes to a pipe that the toolkit's event sources watch, so the request is heard in
// the main loop and in every modal dialog's loop alike. The first signal's work (autosave
// copies, lock file, settings) has WORK_LIMIT to end the program: then that signal comes
// again and ends the process through its default action, so a program that hears the
// request late (busy loading a file) or is stuck in the work still ends, keeping what was
// written before. A logout sends SIGTERM and SIGHUP back to back, and closing a terminal
// sends SIGHUP twice, so a later signal leaves the work alone until the limit too; one
// arriving after it ends the process at once. Installed once by ZtApp when the toolkit has
// started.
#pragma once

#include <chrono>
#include <functional>

namespace TerminationSignals {

// How long the first signal's work may take before the process is ended.
constexpr std::chrono::seconds WORK_LIMIT{5};

// onRequest is called once, with the first signal's number, the next time an event loop
// runs. False when the signals could not be caught (they then keep their default action).
bool install(std::function<void(int signal)> onRequest);

}  // namespace TerminationSignals
