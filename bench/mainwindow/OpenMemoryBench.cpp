// Peak memory for opening a transcript in the main window, per MB of file: plain text and
// the program's RTF, made by repeating the 3-hour transcript to a few sizes (the largest
// text just under its limit), and an RTF from a word processor with a large picture,
// each opened from the open command until the editor has laid it all out. The counter
// "peak_MB_per_file_MB" is the rise of the peak resident size over the resident size
// before the open (the peak is reset first through /proc/self/clear_refs), divided by the
// file's size. It sets the largest files the editor opens (TextPanel::MAX_RTF_FILE_MB,
// MAX_OTHER_FILE_MB): a file just under them must open in reasonable memory.
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <string>
#include <unistd.h>

#include "GeneratedDecision.h"
#include "WindowBench.h"
#include "support/BenchProcess.h"

namespace {

using zt::bench::pump;

// The window, made once; without a lock folder, so no lock file is written.
MainFrame* window() {
  static MainFrame* const frame = [] {
    zt::bench::setUpWindowStores();
    return zt::bench::showWindowWithTranscript();
  }();
  return frame;
}

// The 3-hour transcript repeated to at least `megabytes` MB of plain text; empty when the
// transcript could not be made.
std::string textFile(int megabytes) {
  const std::string path = zt::bench::benchTempDir() + "/" + std::to_string(megabytes) + "mb.txt";
  if (std::filesystem::exists(path)) return path;
  const std::string& source = zt::bench::threeHourTranscript();
  if (source.empty()) return {};
  std::ifstream in(source, std::ios::binary);
  const std::string transcript((std::istreambuf_iterator<char>(in)), {});
  std::ofstream out(path, std::ios::binary);
  for (std::size_t written = 0; written < std::size_t(megabytes) << 20; written += transcript.size() + 1)
    out << transcript << '\n';
  return path;
}

// The same text as the program's RTF: opened as text, saved by the window.
std::string rtfFile(int megabytes) {
  const std::string path = zt::bench::benchTempDir() + "/" + std::to_string(megabytes) + "mb.rtf";
  if (std::filesystem::exists(path)) return path;
  const std::string text = textFile(megabytes);
  MainFrame* frame = window();
  if (text.empty() || !frame->loadFile(wxString::FromUTF8(text), false) ||
      !frame->saveTranscript(wxString::FromUTF8(path), nullptr))
    return {};
  frame->newTranscript();
  return path;
}

// A court decision as a word processor writes it, with a picture of `megabytes` MB.
std::string pictureRtfFile(int megabytes) {
  const std::string path =
      zt::bench::benchTempDir() + "/picture-" + std::to_string(megabytes) + "mb.rtf";
  if (!std::filesystem::exists(path))
    std::ofstream(path, std::ios::binary)
        << zt::bench::wordProcessorDecisionRtf(617, std::size_t(megabytes) << 20);
  return path;
}

long ownStatusKb(const char* field) { return zt::bench::processStatusKb(getpid(), field); }

void measureOpen(benchmark::State& state, const std::string& path) {
  MainFrame* frame = window();
  if (!frame || path.empty()) {
    state.SkipWithError("no window or no input");
    return;
  }
  const double fileMb = static_cast<double>(std::filesystem::file_size(path)) / (1 << 20);
  double perMb = 0;
  for (auto _ : state) {
    // What the earlier document held is given back before the peak is reset.
    frame->markClean();
    frame->newTranscript();
    pump();
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = ownStatusKb("VmRSS:");
    if (!frame->loadFile(wxString::FromUTF8(path), false)) {
      state.SkipWithError("the transcript did not load");
      return;
    }
    zt::bench::pumpUntil([] { return !MainFrame::textPanel->GetFullLayoutRequired(); }, 600);
    perMb = (ownStatusKb("VmHWM:") - before) / 1024.0 / fileMb;
  }
  state.counters["file_MB"] = fileMb;
  state.counters["peak_MB_per_file_MB"] = perMb;
}

void BM_OpenTextPeakMemory(benchmark::State& state) {
  measureOpen(state, textFile(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_OpenTextPeakMemory)->Arg(2)->Arg(15)->Iterations(1)->Unit(benchmark::kSecond);

void BM_OpenRtfPeakMemory(benchmark::State& state) {
  measureOpen(state, rtfFile(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_OpenRtfPeakMemory)->Arg(2)->Arg(8)->Iterations(1)->Unit(benchmark::kSecond);

void BM_OpenRtfWithPicturePeakMemory(benchmark::State& state) {
  measureOpen(state, pictureRtfFile(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_OpenRtfWithPicturePeakMemory)->Arg(36)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) { return zt::bench::runWindowBenchmarks(argc, argv); }
