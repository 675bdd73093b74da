// What the long-transcript benchmarks share: a private X server with openbox for the whole
// run, the program started on it with a fresh HOME, and the measures taken from outside
// (pings the main thread answers, its processor time, the log, the inputs in the program's RTF).
#pragma once

#include <X11/Xlib.h>
#include <chrono>
#include <string>
#include <vector>
#include <sys/types.h>

namespace zt::bench {

using Clock = std::chrono::steady_clock;
double secondsSince(Clock::time_point start);

// The private X server with a window manager, as on a desktop (the frame's arrival resizes
// the window right after the open), started once for the whole run; the answers to the
// pings go to its root window. display is null when it could not be reached.
struct BenchScreen {
  std::string name;
  Display* display = nullptr;
};
const BenchScreen& benchScreen();

// Pings the window and waits for its answer; the seconds waited, or `limit` without one.
// `other` sees every other event that arrives meanwhile.
double ping(Display* d, Window w, long serial, double limit, void (*other)(XEvent&) = nullptr);

// The main thread's processor time in clock ticks (utime + stime), -1 when it is gone.
long long mainThreadTicks(pid_t pid);

bool logSaysLoadEnd(const std::string& log);

// A fresh HOME whose preferences name a language and the version seen, so that no start
// stops at the first-start language dialog or the notice of what is new.
std::string freshHome();

// Starts the program (ZT_BENCH_PROGRAM, or the one built) on the private screen with that
// HOME and, when given, "-T transcript" (and `extraEnv`, "NAME=value" each); 0 when it
// could not be started.
pid_t startProgram(const std::string& home, const std::string& transcript,
                   const std::vector<std::string>& extraEnv = {});

double megabytes(const std::string& path);

// Whether ZT_BENCH_ONLY (texts apart by commas) names the command, or is not set.
bool benchOnlyChooses(const std::string& name);

// The benchmark program's main: runs the benchmarks asked for, then prints the table.
int runThenPrint(int argc, char** argv, void (*printTable)());

// The program's RTF of the transcript of `hours` hours, written by its RTF writer from the
// transcript with speakers and a memo as the editor holds it.
std::string programRtf(int hours);

}  // namespace zt::bench
