// The RTF reader against `unrtf --text`, both as whole processes on the same bytes in the
// same run: the program's own 3-hour transcript as its RTF writer writes it, and the same
// transcript written by LibreOffice Writer (goal: within 1.3 x unrtf on both). Each
// iteration runs both programs once; the counters give their times and the ratio. Skipped
// with a message when unrtf (or, for the second file, soffice) is not installed.
#include "GeneratedTranscript.h"
#include "support/BenchInputs.h"

#include "core/AppGlobals.h"
#include "core/PreferenceManager.h"
#include "documents/RichTextRTFHandler.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>
#include <wx/init.h>
#include <wx/wfstream.h>

extern char** environ;

namespace {
// Runs the program with stdin from /dev/null and its output dropped; whether it ended with
// status 0. The arguments are a vector, never a shell line.
bool runQuietly(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return false;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

double secondsOf(const std::vector<std::string>& args, bool& ok) {
  const auto start = std::chrono::steady_clock::now();
  ok = runQuietly(args) && ok;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

bool haveUnrtf() { return runQuietly({"unrtf", "--version"}); }

// The program's own RTF of the generated transcript, written once.
const std::string& ownRtf() {
  static const std::string path = [] {
    static wxInitializer toolkit;
    mainPrefs = new PreferenceManager(wxFileName());
    mainPrefs->ChangePref("TIMESTAMP_FORMAT", "#HH:MM:SS-m#");
    mainPrefs->ChangePref("SAVE_WITH_TIMESTAMPS", "1");
    mainPrefs->ChangePref("PAGE_FORMAT", "A4");
    mainPrefs->ChangePref("STATIC_PAGE_WIDTH", "0");
    wxRichTextBuffer buffer;
    wxRichTextBuffer memo;
    zt::bench::buildThreeHourTranscript(buffer, memo);
    if (buffer.GetChildCount() == 0) return std::string();
    const std::string out = zt::bench::benchTempDir() + "/own.rtf";
    wxRichTextRTFHandler writer;
    return writer.SaveFile(&buffer, wxString::FromUTF8(out.c_str())) ? out : std::string();
  }();
  return path;
}

// The generated transcript converted by LibreOffice Writer, once.
const std::string& libreOfficeRtf() {
  static const std::string path = [] {
    const std::string& text = zt::bench::threeHourTranscript();
    if (text.empty()) return std::string();
    const std::string folder = zt::bench::benchTempDir();
    const bool converted =
        runQuietly({"soffice", "--headless", "--norestore",
                    "-env:UserInstallation=file://" + folder + "/lo-profile",
                    "--infilter=Text (encoded):UTF8,LF,,,", "--convert-to", "rtf", "--outdir",
                    folder, text});
    const std::string out = folder + "/transcript.rtf";
    return converted && std::filesystem::exists(out) ? out : std::string();
  }();
  return path;
}

void compare(benchmark::State& state, const std::string& file, const char* missing) {
  if (!haveUnrtf()) {
    state.SkipWithError("unrtf is not installed (Debian package unrtf): comparison skipped");
    return;
  }
  if (file.empty()) {
    state.SkipWithError(missing);
    return;
  }
  double ours = 0, theirs = 0;
  bool ok = true;
  for (auto _ : state) {
    const double reader = secondsOf({ZT_RTF_READ_TOOL, file}, ok);
    theirs += secondsOf({"unrtf", "--text", file}, ok);
    ours += reader;
    state.SetIterationTime(reader);
  }
  if (!ok) {
    state.SkipWithError("a process failed");
    return;
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["zettora_ms"] = 1000 * ours / runs;
  state.counters["unrtf_ms"] = 1000 * theirs / runs;
  state.counters["ratio"] = theirs > 0 ? ours / theirs : 0;
  state.counters["MB"] = static_cast<double>(std::filesystem::file_size(file)) / 1e6;
}

void BM_WholeProcessOwnRtf(benchmark::State& state) {
  compare(state, ownRtf(), "the program's RTF of the 3-hour transcript could not be written");
}

void BM_WholeProcessLibreOfficeRtf(benchmark::State& state) {
  compare(state, libreOfficeRtf(),
          "soffice is not installed (Debian package libreoffice-writer-nogui) or could not "
          "convert the 3-hour transcript: comparison skipped");
}
}  // namespace

BENCHMARK(BM_WholeProcessOwnRtf)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_WholeProcessLibreOfficeRtf)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
