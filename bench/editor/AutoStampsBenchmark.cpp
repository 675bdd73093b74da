// Automatic time stamps on the 3-hour benchmark transcript with its stamps taken out
// (about 4,000 insertions with both places on): the estimate and the writing as the
// options page's button runs them, with the layout of the whole text that follows (goal:
// under 1 s, one undo step), and the undo of that step (as fast). Needs an X display (DISPLAY); without one every benchmark is skipped.
#include "EditorBenchApp.h"
#include "BenchTranscriptPanel.h"

#include "core/AppGlobals.h"
#include "core/PreferenceManager.h"
#include "editor/SharedUndoHistory.h"
#include "editor/TextPanel.h"
#include "timemodel/ParTimeManager.h"
#include "timemodel/TimestampUtils.h"

#include <benchmark/benchmark.h>
#include <wx/richtext/richtextbuffer.h>

namespace {

// Every stamp of the default format taken out of the buffer's text runs.
void removeStamps(wxRichTextBuffer& buffer) {
  for (auto node = buffer.GetChildren().GetFirst(); node; node = node->GetNext()) {
    auto* paragraph = wxDynamicCast(node->GetData(), wxRichTextParagraph);
    if (!paragraph) continue;
    for (auto child = paragraph->GetChildren().GetFirst(); child; child = child->GetNext()) {
      auto* run = wxDynamicCast(child->GetData(), wxRichTextPlainText);
      if (run) run->SetText(removeTimeStamps(run->GetText(), "#HH:MM:SS-m#", false));
    }
  }
  buffer.UpdateRanges();
}

zt::bench::TranscriptPanelSetup& setup() {
  zt::bench::TranscriptPanelSetup& data = zt::bench::transcriptPanelOnce(
      "bench_editor_autostamps", "nostamps.rtf",
      [] {
        mainPrefs->ChangePref("TIMESTAMP_FONT", "!");
        mainPrefs->ChangePref("TIMESTAMP_COLOUR", "128,128,128");
        mainPrefs->ChangePref("TIMESTAMP_ON_PARASTART", "1");
        mainPrefs->ChangePref("TIMESTAMP_ON_PARAEND", "1");
        mainPrefs->ChangePref("SPEAKERMARK", "1");
      },
      removeStamps);
  // The loaded text's estimate runs on worker threads; the benchmarks start after it.
  ParTimeManager::getInstance()->waitForWorkers();
  if (data.ok) data.panel->LayoutContent();
  return data;
}

// The layout of the whole text that the editor runs once it is idle after a change this
// large, done here at once: part of what the user waits for.
void finishLayout(TextPanel* panel) {
  if (panel->GetFullLayoutRequired()) {
    panel->SetFullLayoutRequired(false);
    panel->GetBuffer().Invalidate(wxRICHTEXT_ALL);
  }
  panel->LayoutContent();
}

// What the options page's button does: estimate the current text, then write.
void writeStamps(TextPanel* panel) {
  ParTimeManager::getInstance()->calcParTimes(panel->GetValue().utf8_string(), -1);
  panel->autoWriteTimestamps();
  finishLayout(panel);
}

void BM_AutoWriteTimestamps(benchmark::State& state) {
  NEED_TRANSCRIPT_PANEL(data, setup());
  const long before = data.panel->GetLastPosition();
  long inserted = 0;
  for (auto _ : state) {
    writeStamps(data.panel);
    state.PauseTiming();
    inserted = data.panel->GetLastPosition() - before;
    data.panel->Undo();
    state.ResumeTiming();
  }
  state.counters["chars_inserted"] = static_cast<double>(inserted);
  state.counters["undo_steps"] = SharedUndoHistory::getInstance().size();
}

void BM_UndoAutoWriteTimestamps(benchmark::State& state) {
  NEED_TRANSCRIPT_PANEL(data, setup());
  const long before = data.panel->GetLastPosition();
  bool restored = true;
  for (auto _ : state) {
    state.PauseTiming();
    writeStamps(data.panel);
    state.ResumeTiming();
    data.panel->Undo();
    finishLayout(data.panel);
    state.PauseTiming();
    restored = restored && data.panel->GetLastPosition() == before;
    state.ResumeTiming();
  }
  state.counters["restored"] = restored ? 1 : 0;
}

}  // namespace

BENCHMARK(BM_AutoWriteTimestamps)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_UndoAutoWriteTimestamps)->Unit(benchmark::kMillisecond)->Iterations(2);
