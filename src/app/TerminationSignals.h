// Turns SIGTERM, SIGHUP and SIGINT (a shutdown, a logout's clean-up, `kill`, Ctrl+C) into
// a request to end the program that runs on the user-interface thread: the signal handler
// only writes to a pipe that the toolkit's event sources watch, so the request is heard in
// the main loop and in every modal dialog's loop alike. Once one of the signals arrived,
// the next one ends the process at once through its default action, even while the
// user-interface thread is busy. Installed once by ZtApp when the toolkit has started.
#pragma once

#include <functional>

namespace TerminationSignals {

// onRequest is called once, with the first signal's number, the next time an event loop
// runs. False when the signals could not be caught (they then keep their default action).
bool install(std::function<void(int signal)> onRequest);

}  // namespace TerminationSignals
