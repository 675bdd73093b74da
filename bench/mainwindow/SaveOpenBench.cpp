// The main window with the 3-hour transcript, five speakers and a memo, on a private Xvfb
// display: saving it from the window as RTF (goal under 0.5 s), and opening that file from
// the open command until the editor shows it, painted (goal under 1 s; the
// counter "load_ms" is the part spent in the open command). Each figure is timed by hand
// around the window's own entry points.
#include <chrono>
#include <filesystem>
#include <string>

#include "WindowBench.h"
#include "core/CrashGuard.h"
#include "editor/ZtRichTextCtrl.h"
#include "speakers/SpeakerManager.h"

namespace {

using Clock = std::chrono::steady_clock;
using zt::bench::pump;

// The window with the transcript loaded, five speakers and a memo; null when the input
// could not be made.
MainFrame* window() {
  static MainFrame* frame = nullptr;
  static bool tried = false;
  if (tried) return frame;
  tried = true;
  zt::bench::setUpWindowStores();
  const std::string locks = zt::bench::benchTempDir() + "/locks";
  std::filesystem::create_directories(locks);
  CrashGuard::getInstance()->setLockDirectoryWX(wxString::FromUTF8(locks));
  frame = zt::bench::showWindowWithTranscript();
  if (!frame) return nullptr;
  for (const char* name : {"Interviewer", "Anna", "Bj\xC3\xB6rn", "\xD0\x9E\xD0\xBB\xD1\x8C\xD0\xB3\xD0\xB0",
                           "Zo\xC3\xAB"})
    if (!SpeakerManager::getInstance()->getSpeaker(name))
      SpeakerManager::getInstance()->createSpeaker(name);
  wxString memo;
  for (int i = 0; i < 40; ++i) memo += wxString::Format("Note %d: check the passage again.\n", i);
  MainFrame::memoCtrl->SetValue(memo);
  return frame;
}

wxString savedPath() { return wxString::FromUTF8(zt::bench::benchTempDir() + "/three-hours.rtf"); }

void BM_SaveThreeHourTranscriptAsRtf(benchmark::State& state) {
  MainFrame* frame = window();
  if (!frame) {
    state.SkipWithError("no window with the transcript");
    return;
  }
  for (auto _ : state) {
    frame->markDirty();
    const auto begin = Clock::now();
    const bool saved = frame->saveTranscript(savedPath(), nullptr);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - begin).count());
    if (!saved) state.SkipWithError("the save failed");
    pump();
  }
  state.counters["bytes"] =
      static_cast<double>(std::filesystem::file_size(std::string(savedPath().utf8_str())));
}
BENCHMARK(BM_SaveThreeHourTranscriptAsRtf)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_OpenToReadyEditor(benchmark::State& state) {
  MainFrame* frame = window();
  if (!frame || !frame->saveTranscript(savedPath(), nullptr)) {
    state.SkipWithError("no saved transcript to open");
    return;
  }
  double loading = 0;
  for (auto _ : state) {
    frame->markClean();
    const auto begin = Clock::now();
    const bool loaded = frame->loadFile(savedPath(), false);
    loading += std::chrono::duration<double>(Clock::now() - begin).count();
    // Ready: the visible part laid out and painted (the rest is laid out when idle).
    MainFrame::textPanel->Update();
    pump();
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - begin).count());
    if (!loaded) state.SkipWithError("the transcript did not load");
  }
  // The part spent in the open command itself, before the layout and the first paint.
  state.counters["load_ms"] = state.iterations() ? loading * 1000 / state.iterations() : 0;
}
BENCHMARK(BM_OpenToReadyEditor)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  const int result = zt::bench::runWindowBenchmarks(argc, argv);
  CrashGuard::getInstance()->removeLockFile();
  return result;
}
