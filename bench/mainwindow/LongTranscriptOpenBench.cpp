// Opening long transcripts with the whole program, measured from outside: the program is
// started under a private Xvfb with openbox, with "-T FILE" for transcripts of 3, 12, 24 and 48 hours as
// plain text and as the program's RTF, and for a word processor's text-only RTF of 10 MB.
// For each it gives
//   - load_end_s: from exec to "TEXTPANEL => LOAD - END" in log.txt;
//   - idle_s: from exec until the main thread rests (at most 50 ms of processor time in a
//     whole second, read from /proc/<pid>/task/<pid>/stat);
//   - block_ms: the longest wait for an answer to _NET_WM_PING, which the toolkit answers
//     from the main thread's event loop, sent every 20 ms from the moment the window is
//     mapped until the main thread rests: the longest time the window did not answer;
//   - after_ms: the same, counting only the pings sent after the load's end, since the
//     load itself may keep the window busy behind its progress display;
//   - peak_MB_per_MB: the peak resident size (VmHWM) less the resident size of the program
//     idle without a transcript, per MB of the text the file holds.
// Each row also gives its ratios to the 3-hour case of its format. The table is printed at
// the end; the times are the manual time of each benchmark too. Never a timed test.
// ZT_BENCH_PROGRAM names another build of the program to measure (an earlier one, say).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "LongTranscriptRuns.h"
#include "ProgramWindows.h"
#include "support/BenchInputs.h"
#include "support/BenchProcess.h"

namespace {

using namespace zt::bench;

struct Measured {
  double loadEnd = -1, idle = -1, block = 0, blockAfterLoad = 0;
  long peakKb = -1;
};

// One run of the program with the transcript; -1 times when it never got there.
Measured openOnce(const std::string& transcript) {
  Measured m;
  Display* d = benchScreen().display;
  const std::string home = freshHome();
  const std::string log = home + "/.Zettora/log.txt";
  const auto start = Clock::now();
  const pid_t pid = startProgram(home, transcript);
  if (pid <= 0) return m;
  Window window = 0;
  long serial = 0;
  auto restStart = Clock::now();
  long long restTicks = mainThreadTicks(pid);
  while (secondsSince(start) < 600) {
    if (m.loadEnd < 0 && (transcript.empty() || logSaysLoadEnd(log))) m.loadEnd = secondsSince(start);
    if (!window) window = largestWindowOf(d, pid, 600);
    if (window) {
      const bool afterLoad = m.loadEnd >= 0;
      const double waited = ping(d, window, ++serial, 120);
      m.block = std::max(m.block, waited);
      if (afterLoad) m.blockAfterLoad = std::max(m.blockAfterLoad, waited);
    }
    if (secondsSince(restStart) >= 1.0) {
      const long long ticks = mainThreadTicks(pid);
      if (m.loadEnd >= 0 && window && ticks >= 0 && ticks - restTicks <= 5) {
        m.idle = std::chrono::duration<double>(restStart - start).count();
        break;
      }
      restStart = Clock::now();
      restTicks = ticks;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  m.peakKb = processStatusKb(pid, "VmHWM:");
  endProcess(pid);
  return m;
}

// The program's resident size idle without a transcript, the base of the memory figures.
long idleBaseKb() {
  static const long kb = [] {
    const Measured m = openOnce("");
    return m.peakKb;
  }();
  return kb;
}

struct Row {
  std::string name;
  double fileMb = 0, textMb = 0;
  Measured m;
  std::size_t base = 0;  // the row of the 3-hour case it is compared with
};
std::vector<Row> rows;
std::map<std::string, std::size_t> threeHourRow;  // format to its 3-hour row

// `format` names the 3-hour case the row is compared with: the first row of that format.
void run(benchmark::State& state, const std::string& format, const std::string& name,
         const std::string& path, double textMb) {
  if (!benchScreen().display || path.empty()) {
    state.SkipWithError("no private X server with openbox, or no input");
    return;
  }
  idleBaseKb();
  Row row{name, megabytes(path), textMb, {}, 0};
  for (auto _ : state) {
    row.m = openOnce(path);
    if (row.m.loadEnd < 0 || row.m.idle < 0) {
      state.SkipWithError("the transcript never finished loading");
      return;
    }
    state.SetIterationTime(row.m.idle);
  }
  const double peakPerMb = (row.m.peakKb - idleBaseKb()) / 1024.0 / textMb;
  state.counters["load_end_s"] = row.m.loadEnd;
  state.counters["idle_s"] = row.m.idle;
  state.counters["block_ms"] = row.m.block * 1000;
  state.counters["after_ms"] = row.m.blockAfterLoad * 1000;
  state.counters["peak_MB_per_MB"] = peakPerMb;
  if (!threeHourRow.count(format)) threeHourRow[format] = rows.size();
  row.base = threeHourRow[format];
  rows.push_back(row);
}

void BM_OpenText(benchmark::State& state) {
  const int hours = static_cast<int>(state.range(0));
  const std::string path = transcriptOfHours(hours);
  run(state, "text", std::to_string(hours) + " h text", path, megabytes(path));
}
BENCHMARK(BM_OpenText)->Arg(3)->Arg(12)->Arg(24)->Arg(48)->Iterations(1)->UseManualTime()
    ->Unit(benchmark::kSecond);

void BM_OpenProgramRtf(benchmark::State& state) {
  const int hours = static_cast<int>(state.range(0));
  run(state, "rtf", std::to_string(hours) + " h RTF", programRtf(hours),
      megabytes(transcriptOfHours(hours)));
}
BENCHMARK(BM_OpenProgramRtf)->Arg(3)->Arg(12)->Arg(24)->Arg(48)->Iterations(1)->UseManualTime()
    ->Unit(benchmark::kSecond);

// About half of its bytes are text (the generator's own measure). Compared with the 3-hour
// transcript in the program's RTF.
void BM_OpenWordProcessorRtf(benchmark::State& state) {
  const std::string path = wordProcessorRtf(static_cast<int>(state.range(0)));
  run(state, "rtf", std::to_string(state.range(0)) + " MB word processor RTF", path,
      megabytes(path) / 2);
}
BENCHMARK(BM_OpenWordProcessorRtf)->Arg(10)->Iterations(1)->UseManualTime()
    ->Unit(benchmark::kSecond);

void printTable() {
  std::printf("\n%-28s %7s %7s %10s %7s %9s %9s %11s   %s\n", "transcript", "file MB",
              "text MB", "load end s", "idle s", "block ms", "after ms", "peak MB/MB",
              "ratios to 3 h: text, load end, idle, block, peak");
  const double baseMb = idleBaseKb() / 1024.0;
  for (const Row& row : rows) {
    const Row& base = rows[row.base];
    const double peak = row.m.peakKb / 1024.0 - baseMb, basePeak = base.m.peakKb / 1024.0 - baseMb;
    std::printf("%-28s %7.2f %7.2f %10.2f %7.2f %9.0f %9.0f %11.1f   %5.1f %5.1f %5.1f %5.1f %5.1f\n",
                row.name.c_str(), row.fileMb, row.textMb, row.m.loadEnd, row.m.idle,
                row.m.block * 1000, row.m.blockAfterLoad * 1000, peak / row.textMb, row.textMb / base.textMb,
                row.m.loadEnd / base.m.loadEnd, row.m.idle / base.m.idle,
                row.m.block / base.m.block, peak / basePeak);
  }
  std::printf("(peak: VmHWM less the %.0f MB of the program idle without a transcript)\n", baseMb);
}

}  // namespace

int main(int argc, char** argv) { return zt::bench::runThenPrint(argc, argv, printTable); }
