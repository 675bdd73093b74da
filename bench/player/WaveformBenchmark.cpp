// Waveform data of a generated 2-hour MP3 through the ffmpeg generator, against the same
// ffmpeg command (same arguments, writing the same kind of sample file) run as its own
// process in the same run, in alternating order (goal: at most 1.05 times as long; the
// peak resident size is reported); the libvlc generator against the same command (goal:
// at most 1.2 times); and cancelling a running pass, during the conversion and at its end
// (goal: the child ended within 20 ms of stop(); how long stop() itself takes, with the
// join and the removal of the folder, is printed beside it). The sample aggregation of a
// 2-hour pass and the normalisation of its data are timed on their own.
#include "support/BenchInputs.h"
#include "support/BenchProcess.h"

#include "core/ChildProcess.h"
#include "player/FFMPEGWaveform.h"
#include "player/SampleAggregator.h"

#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>
#include <memory>
#include <mutex>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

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

// False once the process has ended: gone, or a zombie waiting to be reaped.
bool childAlive(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string id, comm, state;
  return static_cast<bool>(stat >> id >> comm >> state) && state != "Z";
}

double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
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
  bool plainFirst = true;
  std::vector<double> pairRatios;
  for (auto _ : state) {
    // Both on the same file, one right after the other, so both see the same cache and
    // load; which goes first alternates, so that neither always finds the other's
    // leftovers (dirty pages, a warm decoder) before it.
    double plain = plainFirst ? plainFfmpegSeconds(path) : 0;
    waiter.reset();
    const auto start = Clock::now();
    generator->readWaveform(path.c_str(), 0, -1, 64);
    waiter.waitDone();
    const double elapsed = seconds(Clock::now() - start);
    waveformTotal += elapsed;
    state.SetIterationTime(elapsed);
    pairs = generator->getWaveformData().size() / 2;
    if (!plainFirst) plain = plainFfmpegSeconds(path);
    plainTotal += plain;
    pairRatios.push_back(elapsed / plain);
    plainFirst = !plainFirst;
  }
  generator->stop();
  const double n = static_cast<double>(state.iterations());
  state.counters["plain_ffmpeg_s"] = plainTotal / n;
  state.counters["waveform_s"] = waveformTotal / n;
  state.counters["ratio"] = waveformTotal / plainTotal;
  // Each pass against the command run right beside it: steadier on a busy machine.
  state.counters["ratio_median_of_pairs"] = median(pairRatios);
  state.counters["pairs"] = static_cast<double>(pairs);
  state.counters["peak_rss_MB"] = peakResidentMB();
}
BENCHMARK(BM_WaveformOfTwoHourMp3)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(4);

void BM_VlcWaveformOfTwoHourMp3(benchmark::State& state) {
  const std::string& path = twoHourMp3();
  if (path.empty()) {
    state.SkipWithError("cannot generate the recording");
    return;
  }
  Waiter waiter;
  std::unique_ptr<Waveform> generator(Waveform::createVlcWaveform(&waiter));
  double plainTotal = 0, waveformTotal = 0;
  bool plainFirst = true;
  std::vector<double> pairRatios;
  for (auto _ : state) {
    double plain = plainFirst ? plainFfmpegSeconds(path) : 0;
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
    if (!plainFirst) plain = plainFfmpegSeconds(path);
    plainTotal += plain;
    pairRatios.push_back(elapsed / plain);
    plainFirst = !plainFirst;
  }
  generator->stop();
  const double n = static_cast<double>(state.iterations());
  state.counters["plain_ffmpeg_s"] = plainTotal / n;
  state.counters["waveform_s"] = waveformTotal / n;
  state.counters["ratio"] = waveformTotal / plainTotal;
  // Each pass against the command run right beside it: steadier on a busy machine.
  state.counters["ratio_median_of_pairs"] = median(pairRatios);
}
BENCHMARK(BM_VlcWaveformOfTwoHourMp3)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(4);

// Aggregating the samples of a 2-hour pass at libvlc's 44100 Hz in its block size: the
// libvlc generator does this on libvlc's decoding thread, so it adds to the pass directly.
void BM_AggregateTwoHoursAt44100(benchmark::State& state) {
  std::vector<signed char> second(44100);
  for (std::size_t i = 0; i < second.size(); ++i)
    second[i] = static_cast<signed char>(static_cast<int>((i * 2654435761u) >> 24) - 128);
  std::vector<int> pairs;
  pairs.reserve(2 * 3600 * 64 * 2);
  for (auto _ : state) {
    zt::player::waveform::SampleAggregator aggregator;
    aggregator.reset(44100.0 / 64);
    pairs.clear();
    for (int s = 0; s < 2 * 3600; ++s)
      for (std::size_t at = 0; at < second.size(); at += 2304)
        aggregator.add(second.data() + at, std::min<std::size_t>(2304, second.size() - at), pairs);
    benchmark::DoNotOptimize(pairs.data());
  }
}
BENCHMARK(BM_AggregateTwoHoursAt44100)->Unit(benchmark::kMillisecond);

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
  double worst = 0, worstChild = 0;
  int childrenLeft = 0, notRunning = 0;
  for (auto _ : state) {
    waiter.reset();
    generator->readWaveform(path.c_str(), 0, -1, 64);
    // Stop once ffmpeg reports the progress asked for (in thousandths).
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    while (waiter.progress < state.range(0) && Clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const pid_t child = zt::bench::childNamed(::getpid(), "ffmpeg");
    // A watcher notes when the child has ended (a zombie, or already reaped).
    std::atomic<bool> watching{true};
    std::atomic<double> childEnded{-1};
    const auto start = Clock::now();
    std::thread watcher([&] {
      while (watching && child > 0 && childEnded < 0) {
        if (!childAlive(child)) childEnded = seconds(Clock::now() - start);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
      }
    });
    generator->stop();
    const double elapsed = seconds(Clock::now() - start);
    watching = false;
    watcher.join();
    if (childEnded >= 0) worstChild = std::max(worstChild, childEnded.load());
    // stop() returns once the child has been killed and reaped and the folder removed.
    if (child > 0 && ::kill(child, 0) == 0) ++childrenLeft;
    if (child <= 0) ++notRunning;
    worst = std::max(worst, elapsed);
    state.SetIterationTime(elapsed);
  }
  // The goal's figure: from stop() to the child's end. stop() itself returns once the child
  // is reaped, the worker joined and the folder removed.
  state.counters["child_end_worst_ms"] = worstChild * 1000.0;
  state.counters["worst_ms"] = worst * 1000.0;
  state.counters["children_left"] = childrenLeft;
  state.counters["passes_already_done"] = notRunning;
}
BENCHMARK(BM_StopRunningPass)
    ->Arg(50)
    ->Arg(999)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(8);
}  // namespace
