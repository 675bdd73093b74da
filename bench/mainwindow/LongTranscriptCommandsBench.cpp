// The user's commands on long transcripts, measured from outside: the program is started
// under the private Xvfb with openbox with "-T FILE" for transcripts of 3, 12 and 48 hours
// as plain text and as the program's RTF (bold speaker names), and once it rests after the
// open, receives the keys of each command in turn (xdotool, as a user types them; the
// replace-all button is clicked where the window shows it). For each command it gives
//   - rest_s: from the command's last key until the main thread rests (the end of the
//     last 50 ms in which it took 20 ms of processor time or more, followed by 0.6 s
//     without), read from /proc/<pid>/task/<pid>/stat;
//   - block_ms: the longest wait for an answer to _NET_WM_PING (answered from the main
//     thread's event loop), sent every 10 to 20 ms from the command's first key on;
//   - peak MB: how much the command raised the peak resident size (VmHWM), and peak%: how
//     far the peak stands above the peak after the open once the command is done;
//   - its ratio to the 3-hour case of its format.
// Moving through the text (Ctrl+Home/End, PageUp/PageDown, a wheel step) has rows too.
// The last command closes the program with a change, the save question answered "No": its
// two rows give the time from the answer to the window gone and to the process's exit.
// The table is printed at the end; the times are the manual time of each benchmark too.
// Never a timed test. ZT_BENCH_PROGRAM names another build of the program to measure;
// ZT_BENCH_COMMANDS=n gives only the first n commands, ZT_BENCH_ONLY=a,b only those whose
// names hold one of the texts; ZT_BENCH_SHOT=FILE.ppm keeps the
// window as the replace-all button was looked for on it. The Autosave benchmarks give one
// row each: a periodic autosave of the changed transcript.
#include <benchmark/benchmark.h>

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

#include "LongTranscriptRuns.h"
#include "ProgramWindows.h"
#include "support/BenchInputs.h"
#include "support/BenchProcess.h"

namespace {

using namespace zt::bench;

// ---- the clipboard the paste takes: owned here, answered while pinging ----

struct Clipboard {
  Window owner = 0;
  std::string text;
};
Clipboard& clipboard() {
  static Clipboard instance;
  return instance;
}

void answerSelectionRequest(XEvent& event) {
  if (event.type != SelectionRequest) return;
  Display* d = event.xselectionrequest.display;
  const XSelectionRequestEvent& request = event.xselectionrequest;
  const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
  const Atom targets = XInternAtom(d, "TARGETS", False);
  XSelectionEvent answer{};
  answer.type = SelectionNotify;
  answer.display = d;
  answer.requestor = request.requestor;
  answer.selection = request.selection;
  answer.target = request.target;
  answer.time = request.time;
  answer.property = request.property ? request.property : request.target;
  if (request.target == targets) {
    const Atom offered[] = {targets, utf8};
    XChangeProperty(d, request.requestor, answer.property, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(offered), 2);
  } else if (request.target == utf8 || request.target == XA_STRING) {
    const std::string& text = clipboard().text;
    XChangeProperty(d, request.requestor, answer.property, request.target, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(text.data()), int(text.size()));
  } else {
    answer.property = None;
  }
  XSendEvent(d, request.requestor, False, 0, reinterpret_cast<XEvent*>(&answer));
  XFlush(d);
}

// About 1 MB of transcript, cut at a line's end.
void ownClipboard(Display* d) {
  Clipboard& c = clipboard();
  if (c.text.empty()) {
    std::ifstream in(transcriptOfHours(12), std::ios::binary);
    c.text.assign((std::istreambuf_iterator<char>(in)), {});
    const std::size_t end = c.text.find('\n', 1 << 20);
    if (end != std::string::npos) c.text.resize(end + 1);
  }
  if (!c.owner) c.owner = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
  XSetSelectionOwner(d, XInternAtom(d, "CLIPBOARD", False), c.owner, CurrentTime);
  XFlush(d);
}

// ---- a running program and its keys ----

struct Program {
  pid_t pid = 0;
  Window window = 0;
  long serial = 0;
  std::string log;  // its log.txt
};

void xdotool(const std::vector<std::string>& arguments) {
  std::vector<std::string> command = {"/usr/bin/xdotool"};
  command.insert(command.end(), arguments.begin(), arguments.end());
  const pid_t pid = spawnQuietly(command, {"DISPLAY=" + benchScreen().name});
  int status = 0;
  if (pid > 0) waitpid(pid, &status, 0);
}

struct Settled {
  double rest = -1;   // seconds from the key to rest
  double block = 0;   // the longest unanswered ping, seconds
  double ended = -1;  // a close: seconds from the key to the process's exit
};

// Pings the program from `since` on until its main thread rests, as described above.
Settled settle(Program& p, Clock::time_point key, Settled settled = {}) {
  Display* d = benchScreen().display;
  auto lastBusy = key;
  auto sampled = Clock::now();
  long long ticks = mainThreadTicks(p.pid);
  while (secondsSince(key) < 600) {
    settled.block = std::max(settled.block, ping(d, p.window, ++p.serial, 120, answerSelectionRequest));
    if (secondsSince(sampled) >= 0.05) {
      const long long now = mainThreadTicks(p.pid);
      if (now < 0) return settled;
      if (now - ticks >= 2) lastBusy = Clock::now();
      ticks = now;
      sampled = Clock::now();
    }
    if (secondsSince(lastBusy) >= 0.6 && secondsSince(key) >= 0.6) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  settled.rest = std::chrono::duration<double>(lastBusy - key).count();
  return settled;
}

// Keys typed one by one at a typist's pace (120 ms apart), pinging in between.
Settled typeKeys(Program& p, const std::vector<std::string>& keys) {
  Display* d = benchScreen().display;
  Settled settled;
  for (const std::string& key : keys) {
    xdotool({"key", key});
    const auto typed = Clock::now();
    while (secondsSince(typed) < 0.12)
      settled.block = std::max(settled.block, ping(d, p.window, ++p.serial, 120, answerSelectionRequest));
  }
  return settle(p, Clock::now(), settled);
}

// Clicks the search bar's "Replace all": on the first row of the window that crosses two
// white fields of 40 to 300 pixels with the bar's grey beside them, the second button
// (dark, up to the next grey) behind the second field.
bool clickReplaceAll(Program& p) {
  Display* d = benchScreen().display;
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(d, p.window, &attributes)) return false;
  XImage* image = XGetImage(d, p.window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
  if (!image) return false;
  constexpr unsigned long BAR = 0x747474, WHITE = 0xFFFFFF;
  auto at = [&](int x, int y) { return XGetPixel(image, x, y) & 0xFFFFFF; };
  int clickX = -1, clickY = -1;
  for (int y = 0; y < attributes.height && clickX < 0; ++y) {
    // The ends of the white fields in the row.
    std::vector<int> fieldEnds;
    int run = 0;
    for (int x = 0; x < attributes.width; ++x) {
      if (at(x, y) == WHITE) {
        ++run;
        continue;
      }
      if (run >= 40 && run <= 300 && at(x, y) == BAR) fieldEnds.push_back(x);
      run = 0;
    }
    if (fieldEnds.size() < 2) continue;
    int x = fieldEnds[1];
    for (int button = 0; button < 2 && x < attributes.width; ++button) {
      while (x < attributes.width && at(x, y) == BAR) ++x;
      const int left = x;
      while (x < attributes.width && at(x, y) != BAR) ++x;
      if (button == 1 && x - left >= 30) {
        clickX = (left + x) / 2;
        clickY = y + 4;  // inside the button, below the fields' top edge
      }
    }
  }
  if (const char* shot = std::getenv("ZT_BENCH_SHOT")) {
    // What the search found its button on, for a look when a row seems wrong.
    std::ofstream out(shot, std::ios::binary);
    out << "P6\n" << attributes.width << " " << attributes.height << "\n255\n";
    for (int y = 0; y < attributes.height; ++y)
      for (int x = 0; x < attributes.width; ++x) {
        const unsigned long pixel = XGetPixel(image, x, y);
        const char rgb[] = {char(pixel >> 16), char(pixel >> 8), char(pixel)};
        out.write(rgb, 3);
      }
    std::fprintf(stderr, "replace-all click at %d,%d\n", clickX, clickY);
  }
  XDestroyImage(image);
  if (clickX < 0) return false;
  int rootX = 0, rootY = 0;
  Window child = 0;
  XTranslateCoordinates(d, p.window, DefaultRootWindow(d), clickX, clickY, &rootX, &rootY, &child);
  xdotool({"mousemove", std::to_string(rootX), std::to_string(rootY), "click", "1"});
  return true;
}

// Closes the window with changes and answers the save question "No" from the keyboard
// (Tab to its second button, space): rest is the time from the answer to the main window
// gone from the screen, ended the time to the process's exit, which it reaps.
Settled closeAnsweringNo(Program& p) {
  Display* d = benchScreen().display;
  // The windows go while they are looked at.
  const XErrorHandler previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  xdotool({"key", "x"});
  settle(p, Clock::now());
  const int before = viewableWindowsOf(d, p.pid, 100);
  sendProtocol(d, p.window, "WM_DELETE_WINDOW");
  const auto asked = Clock::now();
  while (viewableWindowsOf(d, p.pid, 100) <= before) {
    if (secondsSince(asked) > 30) {
      XSetErrorHandler(previous);
      return Settled{};
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  xdotool({"key", "Tab"});
  const auto answered = Clock::now();
  xdotool({"key", "space"});
  Settled settled;
  while (largestWindowOf(d, p.pid, 600) && secondsSince(answered) < 60)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  settled.rest = secondsSince(answered);
  int status = 0;
  while (waitpid(p.pid, &status, WNOHANG) != p.pid && secondsSince(answered) < 60)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  settled.ended = secondsSince(answered);
  p.pid = 0;
  XSetErrorHandler(previous);
  return settled;
}

// ---- the commands ----

struct Command {
  const char* name;
  // Sends the command's keys; the time of its last key, or nothing when it could not.
  std::function<Settled(Program&)> run;
};

Settled keys(Program& p, const std::vector<std::string>& sequence) {
  for (std::size_t i = 0; i + 1 < sequence.size(); ++i) {
    xdotool({"key", sequence[i]});
    settle(p, Clock::now());
  }
  xdotool({"key", sequence.back()});
  return settle(p, Clock::now());
}

// A wheel step (button 4 up, 5 down) with the pointer over the transcript, the widest
// field in the window's left part.
Settled wheelStep(Program& p, int button) {
  XWindowAttributes attributes{};
  XGetWindowAttributes(benchScreen().display, p.window, &attributes);
  xdotool({"mousemove", "--window", std::to_string(p.window), std::to_string(attributes.width / 3),
           std::to_string(attributes.height / 3)});
  xdotool({"click", std::to_string(button)});
  return settle(p, Clock::now());
}

const std::vector<Command>& commands() {
  static const std::vector<Command> list = {
      {"find while typing (9 letters)",
       [](Program& p) {
         keys(p, {"ctrl+f"});
         return typeKeys(p, {"r", "e", "c", "o", "r", "d", "i", "n", "g"});
       }},
      {"find next", [](Program& p) { return keys(p, {"Return"}); }},
      {"replace all Anna -> Hanna",
       [](Program& p) {
         keys(p, {"ctrl+a"});
         typeKeys(p, {"A", "n", "n", "a", "Tab", "H", "a", "n", "n", "a"});
         if (!clickReplaceAll(p)) return Settled{};
         return settle(p, Clock::now());
       }},
      {"undo replace all",
       [](Program& p) {
         keys(p, {"Escape"});
         return keys(p, {"ctrl+z"});
       }},
      {"redo replace all", [](Program& p) { return keys(p, {"ctrl+y"}); }},
      {"select all + Delete", [](Program& p) { return keys(p, {"ctrl+a", "Delete"}); }},
      {"undo the deletion", [](Program& p) { return keys(p, {"ctrl+z"}); }},
      {"paste 1 MB at the end",
       [](Program& p) {
         ownClipboard(benchScreen().display);
         return keys(p, {"ctrl+End", "ctrl+v"});
       }},
      // The cut text goes to the clipboard as the program's own rich text.
      {"cut the whole text", [](Program& p) { return keys(p, {"ctrl+a", "ctrl+x"}); }},
      {"undo the cut", [](Program& p) { return keys(p, {"ctrl+z"}); }},
      {"rich paste over the whole text", [](Program& p) { return keys(p, {"ctrl+a", "ctrl+v"}); }},
      {"undo the rich paste", [](Program& p) { return keys(p, {"ctrl+z"}); }},
      {"zoom in", [](Program& p) { return keys(p, {"ctrl+plus"}); }},
      {"zoom out", [](Program& p) { return keys(p, {"ctrl+minus"}); }},
      {"F11 full screen, transcript only", [](Program& p) { return keys(p, {"F11"}); }},
      {"F11 full screen, normal layout", [](Program& p) { return keys(p, {"F11"}); }},
      {"F11 back to the window", [](Program& p) { return keys(p, {"F11"}); }},
      {"F12 fixed page width on", [](Program& p) { return keys(p, {"F12"}); }},
      {"F12 fixed page width off", [](Program& p) { return keys(p, {"F12"}); }},
      {"Ctrl+Home", [](Program& p) { return keys(p, {"ctrl+Home"}); }},
      {"Ctrl+End", [](Program& p) { return keys(p, {"ctrl+End"}); }},
      {"PageUp", [](Program& p) { return keys(p, {"Prior"}); }},
      {"PageDown", [](Program& p) { return keys(p, {"Next"}); }},
      {"scroll-wheel step up", [](Program& p) { return wheelStep(p, 4); }},
      {"scroll-wheel step down", [](Program& p) { return wheelStep(p, 5); }},
      // Typing leaves the paragraph times to a refresh that comes every 2.5 s: the row
      // pings through the next one, from the typed letter's rest on (the letter's own
      // block is the typing's).
      {"paragraph times after a typed letter",
       [](Program& p) {
         keys(p, {"Escape"});
         typeKeys(p, {"x"});
         const auto typed = Clock::now();
         Settled settled;
         while (secondsSince(typed) < 3)
           settled.block = std::max(settled.block, ping(benchScreen().display, p.window, ++p.serial, 120,
                                                        answerSelectionRequest));
         return settle(p, typed, settled);
       }},
      {"Save (Ctrl+S)", [](Program& p) { return keys(p, {"ctrl+s"}); }},
      // Ends the program: always the last.
      {"close, No: answer -> window gone", closeAnsweringNo},
  };
  return list;
}

// ---- the periodic autosave ----

std::string logFrom(const Program& p, std::size_t offset) {
  std::ifstream in(p.log, std::ios::binary);
  in.seekg(static_cast<std::streamoff>(offset));
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

std::size_t logSize(const Program& p) { return logFrom(p, 0).size(); }

// Where, in the log's text, the first autosave that wrote its copies starts and ends
// (npos while it has not): a start not followed by "NO MODIFICATION", and its end.
std::pair<std::size_t, std::size_t> autosaveWritten(const std::string& log) {
  constexpr const char* START = "AUTOSAVE - START";
  for (std::size_t at = log.find(START); at != std::string::npos; at = log.find(START, at + 1)) {
    const std::size_t lineEnd = log.find('\n', at);
    if (lineEnd == std::string::npos) break;
    const std::size_t nextEnd = log.find('\n', lineEnd + 1);
    if (nextEnd == std::string::npos) return {at, std::string::npos};
    if (log.substr(lineEnd, nextEnd - lineEnd).find("NO MODIFICATION") != std::string::npos)
      continue;
    return {at, log.find("AUTOSAVE - END", lineEnd)};
  }
  return {std::string::npos, std::string::npos};
}

// The program runs with an autosave every three seconds (ZETTORA_AUTOSAVE_MS). A typed
// letter makes the transcript changed; its first autosave comes with the paragraph-time
// refresh the letter brings, so the row measures the next one: pinged from rest through
// its end in the log, rest counted from its start.
Settled autosaveOfAChange(Program& p) {
  std::size_t from = logSize(p);
  typeKeys(p, {"x"});
  const auto typed = Clock::now();
  while (autosaveWritten(logFrom(p, from)).second == std::string::npos && secondsSince(typed) < 120)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  settle(p, Clock::now());
  from = logSize(p);
  const auto waiting = Clock::now();
  Settled settled;
  // Before the ping during which the start showed in the log.
  auto started = Clock::now();
  bool seenStart = false;
  while (secondsSince(waiting) < 120) {
    const auto pinged = Clock::now();
    settled.block = std::max(settled.block, ping(benchScreen().display, p.window, ++p.serial, 120,
                                                 answerSelectionRequest));
    const auto [start, end] = autosaveWritten(logFrom(p, from));
    if (start != std::string::npos && !seenStart) {
      seenStart = true;
      started = pinged;
    }
    if (end == std::string::npos) continue;
    const double written = secondsSince(started);
    settled = settle(p, started, settled);
    settled.rest = std::max(settled.rest, written);
    return settled;
  }
  return Settled{};
}

const std::vector<Command>& autosaveCommands() {
  static const std::vector<Command> list = {{"autosave of a change", autosaveOfAChange}};
  return list;
}

// ---- rows ----

struct Row {
  std::string transcript, format, command;
  Settled settled;
  double peakRiseMb = 0, peakOverOpen = 0;
};
std::vector<Row> rows;

// Opens the transcript and waits until the program rests; false when it never did.
bool open(Program& p, const std::string& transcript, const std::vector<std::string>& env) {
  Display* d = benchScreen().display;
  const std::string home = freshHome();
  const auto start = Clock::now();
  p.log = home + "/.Zettora/log.txt";
  p.pid = startProgram(home, transcript, env);
  if (p.pid <= 0) return false;
  while (secondsSince(start) < 600 && !logSaysLoadEnd(p.log)) {
    if (!p.window) p.window = largestWindowOf(d, p.pid, 600);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  while (!p.window && secondsSince(start) < 600) {
    p.window = largestWindowOf(d, p.pid, 600);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return p.window && settle(p, Clock::now()).rest >= 0;
}

void run(benchmark::State& state, const std::string& format, const std::string& path, int hours,
         const std::vector<Command>& list = commands(), const std::vector<std::string>& env = {}) {
  if (!benchScreen().display || path.empty()) {
    state.SkipWithError("no private X server with openbox, or no input");
    return;
  }
  for (auto _ : state) {
    Program p;
    if (!open(p, path, env)) {
      endProcess(p.pid);
      state.SkipWithError("the transcript never finished loading");
      return;
    }
    const double openPeak = processStatusKb(p.pid, "VmHWM:") / 1024.0;
    double total = 0;
    const char* limit = std::getenv("ZT_BENCH_COMMANDS");
    const std::size_t count = limit && *limit ? std::stoul(limit) : list.size();
    for (std::size_t i = 0; i < std::min(count, list.size()); ++i) {
      const Command& command = list[i];
      if (!benchOnlyChooses(command.name)) continue;
      const double before = processStatusKb(p.pid, "VmHWM:") / 1024.0;
      Row row{std::to_string(hours) + " h", format, command.name, command.run(p), 0, 0};
      // A close leaves no process to ask.
      const double after = p.pid ? processStatusKb(p.pid, "VmHWM:") / 1024.0 : before;
      row.peakRiseMb = after - before;
      row.peakOverOpen = (after - openPeak) / openPeak;
      total += std::max(0.0, row.settled.rest);
      std::fprintf(stderr, "%s %s %s: %.2f s, block %.0f ms\n", row.transcript.c_str(),
                   format.c_str(), command.name, row.settled.rest, row.settled.block * 1000);
      rows.push_back(row);
      if (row.settled.ended >= 0) {
        Row exit = row;
        exit.command = "close, No: answer -> process exit";
        exit.settled.rest = row.settled.ended;
        rows.push_back(exit);
      }
      if (!p.pid) break;
    }
    endProcess(p.pid);
    state.SetIterationTime(total);
  }
}

void BM_CommandsText(benchmark::State& state) {
  const int hours = static_cast<int>(state.range(0));
  run(state, "text", transcriptOfHours(hours), hours);
}
BENCHMARK(BM_CommandsText)->Arg(3)->Arg(12)->Arg(48)->Iterations(1)->UseManualTime()
    ->Unit(benchmark::kSecond);

void BM_CommandsProgramRtf(benchmark::State& state) {
  const int hours = static_cast<int>(state.range(0));
  run(state, "RTF", programRtf(hours), hours);
}
BENCHMARK(BM_CommandsProgramRtf)->Arg(3)->Arg(12)->Arg(48)->Iterations(1)->UseManualTime()
    ->Unit(benchmark::kSecond);

const std::vector<std::string> AUTOSAVE_EVERY_3_S = {"ZETTORA_AUTOSAVE_MS=3000"};

void BM_AutosaveText(benchmark::State& state) {
  const int hours = static_cast<int>(state.range(0));
  run(state, "text", transcriptOfHours(hours), hours, autosaveCommands(), AUTOSAVE_EVERY_3_S);
}
BENCHMARK(BM_AutosaveText)->Arg(3)->Arg(48)->Iterations(1)->UseManualTime()
    ->Unit(benchmark::kSecond);

void BM_AutosaveProgramRtf(benchmark::State& state) {
  const int hours = static_cast<int>(state.range(0));
  run(state, "RTF", programRtf(hours), hours, autosaveCommands(), AUTOSAVE_EVERY_3_S);
}
BENCHMARK(BM_AutosaveProgramRtf)->Arg(3)->Arg(48)->Iterations(1)->UseManualTime()
    ->Unit(benchmark::kSecond);

void printTable() {
  std::printf("\n%-6s %-5s %-34s %8s %9s %8s %6s %9s\n", "length", "form", "command", "rest s",
              "block ms", "peak MB", "peak%", "x 3 h");
  std::map<std::string, double> threeHour;  // format + command to its 3-hour rest
  for (const Row& row : rows)
    if (row.transcript == "3 h") threeHour[row.format + row.command] = row.settled.rest;
  for (const Row& row : rows) {
    const double base = threeHour.count(row.format + row.command) ? threeHour[row.format + row.command] : 0;
    const double ratio = base > 0.05 ? row.settled.rest / base : row.settled.rest / 0.05;
    std::printf("%-6s %-5s %-34s %8.2f %9.0f %8.1f %5.0f%% %9.1f\n", row.transcript.c_str(),
                row.format.c_str(), row.command.c_str(), row.settled.rest, row.settled.block * 1000,
                row.peakRiseMb, 100 * row.peakOverOpen, ratio);
  }
  std::printf("(rest -1: the command could not be given; x 3 h: the ratio of the rest times, "
              "a 3-hour time under 50 ms counted as 50 ms)\n");
}

}  // namespace

int main(int argc, char** argv) { return zt::bench::runThenPrint(argc, argv, printTable); }
