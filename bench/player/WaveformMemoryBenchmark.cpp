// Memory of the whole program with the 2-hour recording loaded and its waveform shown,
// against the same program idle, both started the same way under a private Xvfb with
// existing preferences (goal: under 150 MB above the idle program). The loaded program
// is measured once the waveform pass has ended (its ffmpeg came and went) and the window
// has settled; its peak during the pass is printed too.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/BenchInputs.h"
#include "support/BenchProcess.h"

namespace {
using Clock = std::chrono::steady_clock;
const char* const kDisplay = ":118";

// The private X server for the whole run.
struct PrivateX {
  PrivateX() {
    server = zt::bench::spawnQuietly(
        {"/usr/bin/Xvfb", kDisplay, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}, {});
    std::this_thread::sleep_for(std::chrono::seconds(1));
  }
  ~PrivateX() { zt::bench::endProcess(server); }
  pid_t server = 0;
};

// Waits until the resident size has stayed within 1 MB for two seconds (at most 30 s).
long settledKb(pid_t pid) {
  long last = zt::bench::processStatusKb(pid, "VmRSS:");
  int steady = 0;
  for (int i = 0; i < 120 && steady < 8; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    const long now = zt::bench::processStatusKb(pid, "VmRSS:");
    steady = std::labs(now - last) < 1024 ? steady + 1 : 0;
    last = now;
  }
  return last;
}

const std::string& home() {
  static const std::string path = [] {
    const std::string dir = zt::bench::benchTempDir() + "/home";
    std::filesystem::create_directories(dir + "/.Zettora");
    std::ofstream(dir + "/.Zettora/prefs.pref") << "LANGUAGE=en\n";
    return dir;
  }();
  return path;
}

std::vector<std::string> environment() {
  return {std::string("DISPLAY=") + kDisplay, "HOME=" + home(), "LANG=C.UTF-8"};
}

void BM_MemoryWithTwoHourRecording(benchmark::State& state) {
  const std::string recording = zt::bench::recording("mp3", 120);
  if (recording.empty()) {
    state.SkipWithError("cannot generate the recording");
    return;
  }
  static PrivateX x;
  double idleMB = 0, loadedMB = 0, peakMB = 0;
  for (auto _ : state) {
    // The first idle start writes the preferences, as any start after the first finds them.
    const pid_t idle = zt::bench::spawnQuietly({ZT_PROGRAM_PATH}, environment());
    const long idleKb = settledKb(idle);
    zt::bench::endProcess(idle);

    const auto start = Clock::now();
    const pid_t loaded = zt::bench::spawnQuietly({ZT_PROGRAM_PATH, "-M", recording}, environment());
    bool seen = false, ended = false;
    while (!ended && Clock::now() - start < std::chrono::seconds(120)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      const bool running = zt::bench::childNamed(loaded, "ffmpeg") > 0;
      seen = seen || running;
      ended = seen && !running;
    }
    const long loadedKb = settledKb(loaded);
    const long peakKb = zt::bench::processStatusKb(loaded, "VmHWM:");
    zt::bench::endProcess(loaded);
    if (!ended || idleKb <= 0 || loadedKb <= 0) {
      state.SkipWithError("the program did not start, or the waveform pass never ended");
      return;
    }
    idleMB = idleKb / 1024.0;
    loadedMB = loadedKb / 1024.0;
    peakMB = peakKb / 1024.0;
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
  }
  state.counters["idle_MB"] = idleMB;
  state.counters["loaded_MB"] = loadedMB;
  state.counters["above_idle_MB"] = loadedMB - idleMB;
  state.counters["peak_MB"] = peakMB;
}
BENCHMARK(BM_MemoryWithTwoHourRecording)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
}  // namespace
