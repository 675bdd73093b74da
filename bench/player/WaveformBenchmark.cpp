// Waveform data of a generated 2-hour MP3 through the ffmpeg generator, against the same
// ffmpeg command (same arguments, writing the same kind of sample file) run as its own
// process in the same run (goal: at most 1.05 times as long, with memory bounded: the peak
// resident size is reported); the libvlc generator against the same anchor (goal: 1.2
// times); and how long stopping a running pass takes (goal: under 20 ms), during the
// conversion and at its end.
#include "support/BenchInputs.h"

#include "core/ChildProcess.h"
#include "player/FFMPEGWaveform.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <vector>
#include <memory>
#include <mutex>
#include <sys/resource.h>
#include <thread>

using zt::player::waveform::Waveform;
using zt::player::waveform::WaveformEventHandler;
using Clock = std::chrono::steady_clock;

namespace {
class Waiter : public WaveformEventHandler {
 public:
  void onLoadFinished() override {
    std::lock_guard<std::mutex> lock(mutex);
    done = true;
    cv.notify_all();
  }
  void onLoadStateChanged(int perMille) override { progress = perMille; }
  void reset() {
    std::lock_guard<std::mutex> lock(mutex);
    done = false;
    progress = -1;
  }
  void waitDone() {
    std::unique_lock<std::mutex> lock(mutex);
    cv.wait(lock, [&] { return done; });
  }
  std::atomic<int> progress{-1};

 private:
  std::mutex mutex;
  std::condition_variable cv;
  bool done = false;
};

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The generator's own ffmpeg command line, writing its sample file into the benchmark's
// folder; the output is drained as the generator drains it.
double plainFfmpegSeconds(const std::string& path) {
  const std::string sampleFile = zt::bench::benchTempDir() + "/anchor-samples.s8";
  std::remove(sampleFile.c_str());
  const auto start = Clock::now();
  ChildProcess ffmpeg;
  if (!ffmpeg.start({"ffmpeg", "-i", path, "-f", "s8", "-ar", "32000", "-ac", "1", "-acodec",
                     "pcm_s8", sampleFile}))
    return 0;
  char buffer[4096];
  while (ffmpeg.read(buffer, sizeof buffer) > 0) {
  }
  ffmpeg.wait();
  const double elapsed = seconds(Clock::now() - start);
  std::remove(sampleFile.c_str());
  return elapsed;
}

double peakResidentMB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;
}

const std::string& twoHourMp3() {
  static const std::string path = zt::bench::recording("mp3", 120);
  return path;
}

void BM_WaveformOfTwoHourMp3(benchmark::State& state) {
  const std::string& path = twoHourMp3();
  if (path.empty()) {
    state.SkipWithError("cannot generate the recording");
    return;
  }
  Waiter waiter;
  std::unique_ptr<Waveform> generator(Waveform::createFFMPEGWaveform(&waiter));
  double plainTotal = 0, waveformTotal = 0;
  std::size_t pairs = 0;
  for (auto _ : state) {
    // Both on the same file, one after the other, so both see the same cache and load.
    plainTotal += plainFfmpegSeconds(path);
    waiter.reset();
    const auto start = Clock::now();
    generator->readWaveform(path.c_str(), 0, -1, 64);
    waiter.waitDone();
    const double elapsed = seconds(Clock::now() - start);
    waveformTotal += elapsed;
    state.SetIterationTime(elapsed);
    pairs = generator->getWaveformData().size() / 2;
  }
  generator->stop();
  const double n = static_cast<double>(state.iterations());
  state.counters["plain_ffmpeg_s"] = plainTotal / n;
  state.counters["waveform_s"] = waveformTotal / n;
  state.counters["ratio"] = waveformTotal / plainTotal;
  state.counters["pairs"] = static_cast<double>(pairs);
  state.counters["peak_rss_MB"] = peakResidentMB();
}
BENCHMARK(BM_WaveformOfTwoHourMp3)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(3);

void BM_VlcWaveformOfTwoHourMp3(benchmark::State& state) {
  const std::string& path = twoHourMp3();
  if (path.empty()) {
    state.SkipWithError("cannot generate the recording");
    return;
  }
  Waiter waiter;
  std::unique_ptr<Waveform> generator(Waveform::createVlcWaveform(&waiter));
  double plainTotal = 0, waveformTotal = 0;
  for (auto _ : state) {
    plainTotal += plainFfmpegSeconds(path);
    waiter.reset();
    const auto start = Clock::now();
    if (generator->readWaveform(path.c_str(), 0, -1, 64) != 0) {
      state.SkipWithError("libvlc cannot start the pass");
      return;
    }
    waiter.waitDone();
    const double elapsed = seconds(Clock::now() - start);
    waveformTotal += elapsed;
    state.SetIterationTime(elapsed);
  }
  generator->stop();
  const double n = static_cast<double>(state.iterations());
  state.counters["plain_ffmpeg_s"] = plainTotal / n;
  state.counters["waveform_s"] = waveformTotal / n;
  state.counters["ratio"] = waveformTotal / plainTotal;
}
BENCHMARK(BM_VlcWaveformOfTwoHourMp3)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(2);

// Normalising the data of a 2-hour pass to a 23-pixel half height, as the view does once
// per data update.
void BM_NormalizeTwoHours(benchmark::State& state) {
  std::vector<int> pairs;
  for (int i = 0; i < 2 * 3600 * 64; ++i) {
    pairs.push_back((i * 37) % 128);
    pairs.push_back(-((i * 53) % 129));
  }
  for (auto _ : state) {
    std::vector<int> copy = pairs;
    Waveform::normalizeData(copy, 23);
    benchmark::DoNotOptimize(copy.data());
  }
}
BENCHMARK(BM_NormalizeTwoHours)->Unit(benchmark::kMillisecond);

void BM_StopRunningPass(benchmark::State& state) {
  const std::string& path = twoHourMp3();
  if (path.empty()) {
    state.SkipWithError("cannot generate the recording");
    return;
  }
  Waiter waiter;
  std::unique_ptr<Waveform> generator(Waveform::createFFMPEGWaveform(&waiter));
  double worst = 0;
  for (auto _ : state) {
    waiter.reset();
    generator->readWaveform(path.c_str(), 0, -1, 64);
    // Stop once ffmpeg reports the progress asked for (in thousandths).
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    while (waiter.progress < state.range(0) && Clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const auto start = Clock::now();
    generator->stop();
    const double elapsed = seconds(Clock::now() - start);
    worst = std::max(worst, elapsed);
    state.SetIterationTime(elapsed);
  }
  state.counters["worst_ms"] = worst * 1000.0;
}
BENCHMARK(BM_StopRunningPass)
    ->Arg(50)
    ->Arg(999)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(8);
}  // namespace
