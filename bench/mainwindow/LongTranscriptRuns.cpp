/*
 * Measures the program as a separate process, through X messages, /proc and its log file.
 * benchScreen supplies the display name that startProgram passes on, and the connection on which
 * ping waits for answers. A caller makes a home, starts the program in it, then polls the log, the
 * pings and the main thread's ticks until it has loaded and rests. The RTF inputs are kept in the
 * benchmark's temporary folder and reused within it.
 */
#include "LongTranscriptRuns.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include <wx/init.h>
#include <wx/wfstream.h>

#include "GeneratedTranscript.h"
#include "ProgramWindows.h"
#include "documents/RichTextRTFHandler.h"
#include "support/BenchInputs.h"
#include "support/BenchProcess.h"
#include "support/PrivateDisplay.h"

namespace zt::bench {

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

const BenchScreen& benchScreen() {
  static zt::test::ExtraDisplay server;
  static const BenchScreen screen = [] {
    BenchScreen opened;
    if (server.name().empty()) return opened;
    opened.name = server.name();
    opened.display = XOpenDisplay(opened.name.c_str());
    // A client answers _NET_WM_PING by sending the message to the root window under the
    // substructure masks, so without this selection no answer would reach this connection.
    if (opened.display)
      XSelectInput(opened.display, DefaultRootWindow(opened.display), SubstructureNotifyMask);
    return opened;
  }();
  return screen;
}

// Each ping needs a serial of its own: a late answer to an earlier ping carries the old number, so
// it goes to `other` or is dropped and does not end this wait.
double ping(Display* d, Window w, long serial, double limit, void (*other)(XEvent&)) {
  const auto sent = Clock::now();
  sendProtocol(d, w, "_NET_WM_PING", serial);
  while (secondsSince(sent) < limit) {
    while (XPending(d)) {
      XEvent answer;
      XNextEvent(d, &answer);
      if (answer.type == ClientMessage && answer.xclient.data.l[1] == serial)
        return secondsSince(sent);
      if (other) other(answer);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  return limit;
}

long long mainThreadTicks(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/stat");
  std::string content((std::istreambuf_iterator<char>(stat)), {});
  // The name in parentheses may itself hold spaces or ')', so counting starts after the last one:
  // in "42 (a b) S 1" the two characters ") " are skipped and the first field read is "S", field
  // 3. A process that is gone gives empty content, hence -1.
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

std::string freshHome() {
  // The folder is the same on each call and is emptied first, so a program started on the earlier
  // home must have ended by then.
  const std::string dir = benchTempDir() + "/home";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir + "/.Zettora");
  std::ofstream(dir + "/.Zettora/prefs.pref")
      << "LANGUAGE=en\nLAST_VERSION=7.0.6\nNEWS_HINT_VERSION=7.0.6\n";
  return dir;
}

pid_t startProgram(const std::string& home, const std::string& transcript,
                   const std::vector<std::string>& extraEnv) {
  const char* other = std::getenv("ZT_BENCH_PROGRAM");
  std::vector<std::string> command = {other && *other ? other : ZT_PROGRAM_PATH};
  if (!transcript.empty()) command.insert(command.end(), {"-T", transcript});
  std::vector<std::string> env = {"DISPLAY=" + benchScreen().name, "HOME=" + home, "LANG=C.UTF-8",
                                  "ZETTORA_UPDATE_URL="};
  env.insert(env.end(), extraEnv.begin(), extraEnv.end());
  return spawnQuietly(command, env);
}

bool benchOnlyChooses(const std::string& name) {
  const char* only = std::getenv("ZT_BENCH_ONLY");
  if (!only || !*only) return true;
  // The added comma closes the last text too: "rtf,,48 h" becomes "rtf,,48 h,", giving "rtf", an
  // empty piece that is skipped, and "48 h". A name is chosen when it contains one of them, so "48
  // h text" passes.
  std::string texts = std::string(only) + ",";
  for (std::size_t end; (end = texts.find(',')) != std::string::npos; texts.erase(0, end + 1))
    if (end > 0 && name.find(texts.substr(0, end)) != std::string::npos) return true;
  return false;
}

int runThenPrint(int argc, char** argv, void (*printTable)()) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  printTable();
  return 0;
}

double megabytes(const std::string& path) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  return ec ? 0 : static_cast<double>(size) / (1 << 20);
}

std::string programRtf(int hours) {
  const std::string text = transcriptOfHours(hours);
  const std::string path = benchTempDir() + "/transcript-" + std::to_string(hours) + "h.rtf";
  if (text.empty() || std::filesystem::exists(path)) return text.empty() ? std::string() : path;
  // Static, so the toolkit starts with the first file that has to be written and stays up for
  // later calls.
  static wxInitializer toolkit;
  useTranscriptPreferences();
  wxRichTextBuffer buffer, memo;
  buildTranscript(buffer, memo, text);
  wxRichTextRTFHandler writer;
  wxFileOutputStream out(wxString::FromUTF8(path));
  return out.IsOk() && writer.SaveFile(&buffer, out) && out.Close() ? path : std::string();
}

}  // namespace zt::bench
