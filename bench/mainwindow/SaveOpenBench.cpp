// The main window with the 3-hour transcript, five speakers and a memo, on a private Xvfb
// display: saving it from the window as RTF (goal under 0.5 s), and opening that file from
// the open command until the editor shows it, painted (goal under 1 s; the
// counter "load_ms" is the part spent in the open command). Then the window with the
// 48-hour transcript, opened as text and as the program's RTF, saved as text, RTF and XML
// and exported as SubRip (goal under 1 s each, the file on disk): "block_ms" is the
// longest the windows went without a paint meanwhile. Each figure is timed by hand
// around the window's own entry points.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "LongTranscriptRuns.h"
#include "WindowBench.h"
#include "core/CrashGuard.h"
#include "documents/TranscriptMemo.h"
#include "editor/ZtRichTextCtrl.h"
#include "speakers/SpeakerManager.h"
#include "support/PaintHeartbeat.h"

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

// The window with the 48-hour transcript of the form loaded and laid out; false when it
// could not be.
bool withLongTranscript(MainFrame* frame, bool rtf) {
  static std::string loaded;
  const std::string path = rtf ? zt::bench::programRtf(48) : zt::bench::transcriptOfHours(48);
  // The generator handed the RTF writer a memo of its own, gone now: the window's memo
  // editor holds the memo again.
  TranscriptMemo::setBuffer(nullptr);
  if (path.empty()) return false;
  if (loaded == path) return true;
  frame->markClean();
  if (!frame->loadFile(wxString::FromUTF8(path), false)) return false;
  ZtRichTextCtrl* editor = MainFrame::textPanel;
  if (!zt::bench::pumpUntil([&] { return !editor->isLayoutPending() && !editor->GetFullLayoutRequired(); },
                            300))
    return false;
  loaded = path;
  return true;
}

void BM_SaveLongTranscript(benchmark::State& state) {
  static const char* const extensions[] = {"txt", "rtf", "xml", "srt"};
  const bool rtf = state.range(0) == 1;
  const wxString path = wxString::FromUTF8(zt::bench::benchTempDir() + "/long-48h.") +
                        extensions[state.range(1)];
  MainFrame* frame = window();
  if (!frame || !withLongTranscript(frame, rtf)) {
    state.SkipWithError("no window with the 48-hour transcript");
    return;
  }
  zt::bench::PaintHeartbeat& beat = zt::bench::paintHeartbeat();
  double block = 0;
  for (auto _ : state) {
    frame->markDirty();
    pump();
    beat.restart();
    const auto begin = Clock::now();
    const bool saved = frame->saveTranscript(path, nullptr);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - begin).count());
    block = std::max(block, beat.longest() * 1000);
    if (!saved) state.SkipWithError("the save failed");
    pump();
  }
  state.counters["block_ms"] = block;
  state.counters["MB"] = static_cast<double>(std::filesystem::file_size(std::string(path.utf8_str()))) / (1 << 20);
}
// rtf: 0 the transcript opened as text, 1 as the program's RTF; as: 0 text, 1 RTF, 2 XML,
// 3 the SubRip export.
BENCHMARK(BM_SaveLongTranscript)
    ->ArgsProduct({{0, 1}, {0, 1, 2, 3}})
    ->ArgNames({"rtf", "as"})
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  const int result = zt::bench::runWindowBenchmarks(argc, argv);
  CrashGuard::getInstance()->removeLockFile();
  return result;
}
