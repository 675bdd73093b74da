// Turns SIGTERM, SIGHUP and SIGINT (a shutdown, a logout's clean-up, `kill`, Ctrl+C) into
// a request to end the program that runs on the user-interface thread: the signal handler
// only writes to a pipe that the toolkit's event sources watch, so the request is heard in
// the main loop and in every modal dialog's loop alike, and it is carried out once the
// input already queued (keys typed before the signal) has been handled. The first
// signal's work (autosave copies, lock file, settings) is watched: once WORK_LIMIT has
// passed without the user-interface thread getting on with anything (stuck in a write
// that does not move, or asleep), that signal comes again and ends the process through
// its default action, keeping what was written before. A thread that is computing or
// waiting on the disk is still writing the user's text, however loaded the machine, and
// gets another WORK_LIMIT each time; the session manager's own timeout is the outer
// bound. A logout sends SIGTERM and SIGHUP back to back, and closing a terminal sends
// SIGHUP twice, so a later signal leaves the work alone too; one arriving after a stall
// ends the process at once. Installed once by ZtApp when the toolkit has started, on the
// user-interface thread.
#pragma once

#include <chrono>
#include <functional>

namespace TerminationSignals {

// How long the first signal's work may go without progress before the process is ended.
constexpr std::chrono::seconds WORK_LIMIT{5};

// onRequest is called once, with the first signal's number, when an event loop next runs
// and has handled the input queued before. False when the signals could not be caught (they then keep their default action).
bool install(std::function<void(int signal)> onRequest);

}  // namespace TerminationSignals
