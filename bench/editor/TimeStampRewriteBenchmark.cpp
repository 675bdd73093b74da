// Rewriting every time stamp of the 3-hour benchmark transcript (~2,700 stamps) through the
// two undoable commands of the time-stamp options page: a format conversion and an offset
// refresh (goal under 1 s each, as one undo step), their Undo and Redo (as fast), the full
// layout that follows them when the editor is idle, and the two questions the page asks
// before an offset change: the earliest stamp (goal under 50 ms) and whether there is one.
// Needs an X display (DISPLAY); without one every benchmark is skipped.
#include "BenchTranscriptPanel.h"
#include "EditorBenchApp.h"

#include "core/AppGlobals.h"
#include "core/PreferenceManager.h"
#include "editor/ConvertTimeStampCommand.h"
#include "editor/RefreshTimestampOffsetCommand.h"
#include "editor/SharedUndoHistory.h"
#include "editor/TextPanel.h"
#include "timemodel/TimestampUtils.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>

namespace {

zt::bench::TranscriptPanelSetup& setup() {
  return zt::bench::transcriptPanelOnce("bench_editor_stamp_rewrite", "stamps.rtf", [] {
    mainPrefs->ChangePref("TIMESTAMP_FONT", "!");
    mainPrefs->ChangePref("TIMESTAMP_COLOUR", "128,128,128");
    mainPrefs->ChangePref("OFFSET", false);
    mainPrefs->ChangePref("OFFSET_TIME", 0L);
    mainPrefs->ChangePref("OFFSET_NEG", false);
    // The transcript goes through an RTF file, which keeps its stamps only with this on (read
    // when the panel registers the handlers).
    mainPrefs->ChangePref("SAVE_WITH_TIMESTAMPS", true);
  });
}

constexpr const char* FORMAT = "#HH:MM:SS-m#";
constexpr const char* OTHER_FORMAT = "[HH:MM:SS.mmm]";

wxCommand* conversion(TextPanel* panel) {
  mainPrefs->ChangePref("TIMESTAMP_FORMAT", OTHER_FORMAT);
  auto* command = new ConvertTimeStampCommand(FORMAT, OTHER_FORMAT);
  command->addEditor(panel);
  return command;
}

wxCommand* refresh(TextPanel* panel) {
  auto* command = new RefreshTimestampOffsetCommand(false, 0, false, true, 10000, false, nullptr);
  command->addEditor(panel);
  return command;
}

enum class Step { DO, UNDO, REDO };

// Times one step of the command: Do (the submission), Undo, or Redo after an Undo. Every
// iteration leaves the text as it found it.
void commandStep(benchmark::State& state, wxCommand* (*make)(TextPanel*), Step step) {
  NEED_TRANSCRIPT_PANEL(data, setup());
  SharedUndoHistory& history = SharedUndoHistory::getInstance();
  history.clear();
  const auto timed = [](const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  for (auto _ : state) {
    double seconds = 0;
    const auto submit = [&] { history.submit(make(data.panel), true); };
    const auto undo = [&] { history.undo(); };
    const auto redo = [&] { history.redo(); };
    if (step == Step::DO) {
      seconds = timed(submit);
      undo();
    } else if (step == Step::UNDO) {
      submit();
      seconds = timed(undo);
    } else {
      submit();
      undo();
      seconds = timed(redo);
      undo();
    }
    history.clear();
    state.SetIterationTime(seconds);
  }
  mainPrefs->ChangePref("TIMESTAMP_FORMAT", FORMAT);
  long stamps = 0;
  const wxString text = data.panel->GetValue();
  for (long pos = 0;;) {
    wxString found;
    long ms = 0;
    const int at = findTimeStamp(text, static_cast<int>(pos), FORMAT, found, ms);
    if (at < 0) break;
    ++stamps;
    pos = at + static_cast<long>(found.length());
  }
  state.counters["stamps"] = static_cast<double>(stamps);
  state.counters["chars"] = static_cast<double>(text.length());
}

void BM_ConvertFormat(benchmark::State& state) { commandStep(state, conversion, Step::DO); }
void BM_ConvertFormatUndo(benchmark::State& state) { commandStep(state, conversion, Step::UNDO); }
void BM_ConvertFormatRedo(benchmark::State& state) { commandStep(state, conversion, Step::REDO); }
void BM_RefreshOffset(benchmark::State& state) { commandStep(state, refresh, Step::DO); }
void BM_RefreshOffsetUndo(benchmark::State& state) { commandStep(state, refresh, Step::UNDO); }
void BM_RefreshOffsetRedo(benchmark::State& state) { commandStep(state, refresh, Step::REDO); }

// The rewrite lays out the visible part at once; the whole text follows when the editor is
// idle. This is that later layout, for the record.
void BM_IdleLayoutAfterRewrite(benchmark::State& state) {
  NEED_TRANSCRIPT_PANEL(data, setup());
  for (auto _ : state) {
    data.panel->GetBuffer().Invalidate(wxRICHTEXT_ALL);
    data.panel->LayoutContent();
  }
  data.panel->SetFullLayoutRequired(false);
}

void BM_EarliestStamp(benchmark::State& state) {
  NEED_TRANSCRIPT_PANEL(data, setup());
  mainPrefs->ChangePref("TIMESTAMP_FORMAT", FORMAT);
  long earliest = -1;
  for (auto _ : state) benchmark::DoNotOptimize(earliest = data.panel->getMinTimeStamp());
  state.counters["earliest_ms"] = static_cast<double>(earliest);
}

void BM_ExistsStamp(benchmark::State& state) {
  NEED_TRANSCRIPT_PANEL(data, setup());
  mainPrefs->ChangePref("TIMESTAMP_FORMAT", FORMAT);
  for (auto _ : state) benchmark::DoNotOptimize(data.panel->existsTimeStamp());
}

}  // namespace

BENCHMARK(BM_ConvertFormat)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_ConvertFormatUndo)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_ConvertFormatRedo)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_RefreshOffset)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_RefreshOffsetUndo)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_RefreshOffsetRedo)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_IdleLayoutAfterRewrite)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_EarliestStamp)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ExistsStamp)->Unit(benchmark::kMillisecond)->Iterations(10);
