// From exec to the main window mapped, under a private Xvfb with existing preferences, for
// the program and for a minimal wx 3.2 program with one rich-text control, in the same
// run; and the program's resident memory once it is idle after start, and once it has
// opened the 2-hour recording and the 3-hour transcript. Each start is timed by hand
// (manual time); the goals are the program within 1.5 times the reference, under 120 MB
// resident when idle and under 250 MB with both files loaded.
#include <benchmark/benchmark.h>

#include <X11/Xlib.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "ProgramWindows.h"
#include "support/BenchInputs.h"
#include "support/BenchProcess.h"


namespace {

using Clock = std::chrono::steady_clock;
const char* const DISPLAY_NAME = ":165";

// The private X server, started once for the whole run.
zt::bench::PrivateX& x() {
  static zt::bench::PrivateX instance(DISPLAY_NAME);
  return instance;
}

void finish(pid_t pid, Display* d, Window w) {
  if (w) zt::bench::sendProtocol(d, w, "WM_DELETE_WINDOW");
  for (int i = 0; i < 200; ++i) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

long residentKb(pid_t pid) { return zt::bench::processStatusKb(pid, "VmRSS:"); }

// The resident memory once it has stopped moving: within 1 MB over two seconds (the
// recording's waveform and the layout of a long text finish on their own time), at most
// a minute.
long settledResidentKb(pid_t pid) {
  long last = residentKb(pid);
  int still = 0;
  for (int i = 0; i < 120 && still < 4; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const long now = residentKb(pid);
    still = std::labs(now - last) < 1024 ? still + 1 : 0;
    last = now;
  }
  return last;
}

// A HOME whose preferences name a language, so that no start stops at the first-start
// language dialog.
const std::string& home() {
  static const std::string path = [] {
    std::string dir = zt::bench::benchTempDir() + "/home";
    std::filesystem::create_directories(dir + "/.Zettora");
    const std::string prefs = dir + "/.Zettora/prefs.pref";
    if (!std::filesystem::exists(prefs)) std::ofstream(prefs) << "LANGUAGE=en\n";
    return dir;
  }();
  return path;
}

// One start: seconds from exec to the mapped window, and the resident memory after idling
// (and its peak, when asked for).
double startOnce(const std::string& program, long* idleKb,
                 const std::vector<std::string>& arguments = {}, long* peakKb = nullptr) {
  Display* d = x().display;
  const auto begin = Clock::now();
  std::vector<std::string> command = {program};
  command.insert(command.end(), arguments.begin(), arguments.end());
  pid_t pid = zt::bench::spawnQuietly(command, {std::string("DISPLAY=") + DISPLAY_NAME, "HOME=" + home(),
                              "LANG=C.UTF-8"});
  Window w = 0;
  while (pid > 0 && !w && Clock::now() - begin < std::chrono::seconds(30)) {
    w = zt::bench::largestWindowOf(d, pid, 200);
    if (!w) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - begin).count();
  if (idleKb && arguments.empty()) {
    std::this_thread::sleep_for(std::chrono::seconds(2));
    *idleKb = residentKb(pid);
  } else if (idleKb) {
    *idleKb = settledResidentKb(pid);
  }
  if (peakKb) *peakKb = zt::bench::processStatusKb(pid, "VmHWM:");
  finish(pid, d, w);
  return w ? seconds : -1;
}

// The reference's mean start in this run, for the program's ratio; 0 until it ran.
double referenceSeconds = 0;

// Runs the starts; the mean start time, or a negative number when a window never appeared.
double runStarts(benchmark::State& state, const std::string& program, bool memory) {
  if (!x().display) {
    state.SkipWithError("no private X server");
    return -1;
  }
  // Existing preferences: one start before the measured ones writes them.
  startOnce(program, nullptr);
  long kb = 0;
  double total = 0;
  int starts = 0;
  for (auto _ : state) {
    const double seconds = startOnce(program, memory ? &kb : nullptr);
    if (seconds < 0) {
      state.SkipWithError("the window never appeared");
      return -1;
    }
    state.SetIterationTime(seconds);
    total += seconds;
    ++starts;
  }
  if (memory) state.counters["idle_rss_MB"] = static_cast<double>(kb) / 1024.0;
  return starts ? total / starts : -1;
}

void BM_StartMinimalWxReference(benchmark::State& state) {
  referenceSeconds = runStarts(state, ZT_REFERENCE_PATH, false);
}
void BM_StartZettora(benchmark::State& state) {
  const double seconds = runStarts(state, ZT_PROGRAM_PATH, true);
  // The goal: within 1.5 times the reference.
  if (seconds > 0 && referenceSeconds > 0)
    state.counters["times_reference"] = seconds / referenceSeconds;
}

// Started with the 2-hour recording and the 3-hour transcript on the command line; the
// time is to the mapped window, the memory once everything has settled.
void BM_StartZettoraWithRecordingAndTranscript(benchmark::State& state) {
  if (!x().display) {
    state.SkipWithError("no private X server");
    return;
  }
  const std::string recording = zt::bench::recording("mp3", 120);
  const std::string& transcript = zt::bench::threeHourTranscript();
  if (recording.empty() || transcript.empty()) {
    state.SkipWithError("the recording or the transcript could not be made");
    return;
  }
  const std::vector<std::string> arguments = {"-M", recording, "-T", transcript};
  startOnce(ZT_PROGRAM_PATH, nullptr);
  long kb = 0, peakKb = 0;
  for (auto _ : state) {
    const double seconds = startOnce(ZT_PROGRAM_PATH, &kb, arguments, &peakKb);
    if (seconds < 0) {
      state.SkipWithError("the window never appeared");
      return;
    }
    state.SetIterationTime(seconds);
  }
  state.counters["loaded_rss_MB"] = static_cast<double>(kb) / 1024.0;
  state.counters["peak_rss_MB"] = static_cast<double>(peakKb) / 1024.0;
}

BENCHMARK(BM_StartMinimalWxReference)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartZettora)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartZettoraWithRecordingAndTranscript)
    ->UseManualTime()
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

}  // namespace
