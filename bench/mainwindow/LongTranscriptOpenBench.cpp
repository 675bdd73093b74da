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

#include <X11/Xlib.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include <wx/init.h>
#include <wx/wfstream.h>

#include "GeneratedTranscript.h"
#include "ProgramWindows.h"
#include "documents/RichTextRTFHandler.h"
#include "support/BenchInputs.h"
#include "support/BenchProcess.h"
#include "support/PrivateDisplay.h"

namespace {

using Clock = std::chrono::steady_clock;
double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The private X server with a window manager, as on a desktop (the frame's arrival resizes
// the window right after the open), started once for the whole run; the answers to the
// pings go to its root window.
struct Screen {
  zt::test::ExtraDisplay server;
  Display* display = nullptr;
};
Screen& x() {
  static Screen instance;
  static const bool opened = [] {
    if (instance.server.name().empty()) return false;
    instance.display = XOpenDisplay(instance.server.name().c_str());
    return instance.display &&
           XSelectInput(instance.display, DefaultRootWindow(instance.display),
                        SubstructureNotifyMask);
  }();
  (void)opened;
  return instance;
}

// Pings the window and waits for its answer; the seconds waited, or `limit` without one.
double ping(Display* d, Window w, long serial, double limit) {
  const auto sent = Clock::now();
  zt::bench::sendProtocol(d, w, "_NET_WM_PING", serial);
  while (secondsSince(sent) < limit) {
    while (XPending(d)) {
      XEvent answer;
      XNextEvent(d, &answer);
      if (answer.type == ClientMessage && answer.xclient.data.l[1] == serial)
        return secondsSince(sent);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  return limit;
}

long long mainThreadTicks(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/stat");
  std::string content((std::istreambuf_iterator<char>(stat)), {});
  const std::size_t close = content.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(content.substr(close + 2));
  std::string field;
  long long ticks = 0;
  // After the name: state is field 3; utime and stime are fields 14 and 15.
  for (int i = 3; i <= 15 && fields >> field; ++i)
    if (i == 14 || i == 15) ticks += std::stoll(field);
  return ticks;
}

bool logSaysLoadEnd(const std::string& log) {
  std::ifstream in(log, std::ios::binary);
  const std::string content((std::istreambuf_iterator<char>(in)), {});
  return content.find("TEXTPANEL => LOAD - END") != std::string::npos;
}

// A fresh HOME whose preferences name a language and the version seen, so that no start
// stops at the first-start language dialog or the notice of what is new.
std::string freshHome() {
  const std::string dir = zt::bench::benchTempDir() + "/home";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir + "/.Zettora");
  std::ofstream(dir + "/.Zettora/prefs.pref")
      << "LANGUAGE=en\nLAST_VERSION=7.0.6\nNEWS_HINT_VERSION=7.0.6\n";
  return dir;
}

struct Measured {
  double loadEnd = -1, idle = -1, block = 0, blockAfterLoad = 0;
  long peakKb = -1;
};

// One run of the program with the transcript; -1 times when it never got there.
Measured openOnce(const std::string& transcript) {
  Measured m;
  Display* d = x().display;
  const std::string home = freshHome();
  const std::string log = home + "/.Zettora/log.txt";
  const auto start = Clock::now();
  const char* other = std::getenv("ZT_BENCH_PROGRAM");
  std::vector<std::string> command = {other && *other ? other : ZT_PROGRAM_PATH};
  if (!transcript.empty()) command.insert(command.end(), {"-T", transcript});
  const pid_t pid = zt::bench::spawnQuietly(
      command, {"DISPLAY=" + x().server.name(), "HOME=" + home, "LANG=C.UTF-8",
                "ZETTORA_UPDATE_URL="});
  if (pid <= 0) return m;
  Window window = 0;
  long serial = 0;
  auto restStart = Clock::now();
  long long restTicks = mainThreadTicks(pid);
  while (secondsSince(start) < 600) {
    if (m.loadEnd < 0 && (transcript.empty() || logSaysLoadEnd(log))) m.loadEnd = secondsSince(start);
    if (!window) window = zt::bench::largestWindowOf(d, pid, 600);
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
  m.peakKb = zt::bench::processStatusKb(pid, "VmHWM:");
  zt::bench::endProcess(pid);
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

double megabytes(const std::string& path) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  return ec ? 0 : static_cast<double>(size) / (1 << 20);
}

// The program's RTF of the transcript of `hours` hours, written by its RTF writer from the
// transcript with speakers and a memo as the editor holds it.
std::string programRtf(int hours) {
  const std::string text = zt::bench::transcriptOfHours(hours);
  const std::string path = zt::bench::benchTempDir() + "/transcript-" + std::to_string(hours) + "h.rtf";
  if (text.empty() || std::filesystem::exists(path)) return text.empty() ? std::string() : path;
  static wxInitializer toolkit;
  zt::bench::useTranscriptPreferences();
  wxRichTextBuffer buffer, memo;
  zt::bench::buildTranscript(buffer, memo, text);
  wxRichTextRTFHandler writer;
  wxFileOutputStream out(wxString::FromUTF8(path));
  return out.IsOk() && writer.SaveFile(&buffer, out) && out.Close() ? path : std::string();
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
  if (!x().display || path.empty()) {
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
  const std::string path = zt::bench::transcriptOfHours(hours);
  run(state, "text", std::to_string(hours) + " h text", path, megabytes(path));
}
BENCHMARK(BM_OpenText)->Arg(3)->Arg(12)->Arg(24)->Arg(48)->Iterations(1)->UseManualTime()
    ->Unit(benchmark::kSecond);

void BM_OpenProgramRtf(benchmark::State& state) {
  const int hours = static_cast<int>(state.range(0));
  run(state, "rtf", std::to_string(hours) + " h RTF", programRtf(hours),
      megabytes(zt::bench::transcriptOfHours(hours)));
}
BENCHMARK(BM_OpenProgramRtf)->Arg(3)->Arg(12)->Arg(24)->Arg(48)->Iterations(1)->UseManualTime()
    ->Unit(benchmark::kSecond);

// About half of its bytes are text (the generator's own measure). Compared with the 3-hour
// transcript in the program's RTF.
void BM_OpenWordProcessorRtf(benchmark::State& state) {
  const std::string path = zt::bench::wordProcessorRtf(static_cast<int>(state.range(0)));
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

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  printTable();
  return 0;
}
