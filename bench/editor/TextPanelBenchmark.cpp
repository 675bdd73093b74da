// The transcript panel on the 3-hour benchmark transcript (written once as RTF by the
// program's writer): opening it into the panel ready to type (goal: under 1 s), opening a
// word processor's court decision with a "\binN" picture (well under 1 s), the
// speaker assignment of one refresh (under 5 ms), one zoom step (under 200 ms) and Enter
// with a stamp at the end, an empty line, the next speaker and a stamp at the start
// (under 16 ms). Needs an X display (DISPLAY); without one every benchmark is skipped.
#include "EditorBenchApp.h"
#include "BenchTranscriptPanel.h"
#include "GeneratedDecision.h"

#include "core/AppGlobals.h"
#include "core/Fonts.h"
#include "core/PreferenceManager.h"
#include "core/UserQuestions.h"
#include "editor/SharedUndoHistory.h"
#include "editor/TextPanel.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <fstream>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/sizer.h>

namespace {

struct Setup {
  TextPanel* panel = nullptr;
  wxString rtfPath;
  bool ok = false;
};

Setup& setup() {
  static Setup data;
  static bool tried = false;
  if (tried) return data;
  tried = true;
  if (!zt::bench::startEditorBenchApp("bench_editor_panel")) return data;
  mainPrefs->ChangePref("SAVE_WITH_TIMESTAMPS", "1");
  mainPrefs->ChangePref("TIMESTAMP_FONT", "!");
  mainPrefs->ChangePref("TIMESTAMP_COLOUR", "128,128,128");
  mainPrefs->ChangePref("TIMESTAMP_ON_PARAEND", "1");
  mainPrefs->ChangePref("TIMESTAMP_ON_PARASTART", "1");
  mainPrefs->ChangePref("NEWLINE_ON_PARAEND", "1");
  mainPrefs->ChangePref("SPEAKERCHANGE", "1");
  mainPrefs->ChangePref("SPEAKERMARK", "1");

  data.panel = zt::bench::showTranscriptPanel();

  data.rtfPath = zt::bench::saveThreeHourTranscript("transcript.rtf");
  data.ok = !data.rtfPath.empty() && data.panel->loadTranscript(data.rtfPath);
  return data;
}

void BM_OpenTranscriptIntoPanel(benchmark::State& state) {
  Setup& data = setup();
  if (!data.ok) {
    state.SkipWithError("no display, or the transcript could not be made");
    return;
  }
  for (auto _ : state) {
    data.panel->loadTranscript(data.rtfPath);
    data.panel->LayoutContent();
    data.panel->Update();
  }
  state.counters["paragraphs"] = static_cast<double>(data.panel->GetBuffer().GetChildCount());
}

void BM_OpenDecisionWithBinaryPictureIntoPanel(benchmark::State& state) {
  Setup& data = setup();
  if (!data.panel) {  // the 3-hour transcript is not needed here
    state.SkipWithError("no display");
    return;
  }
  const std::string path = zt::bench::benchTempDir() + "/decision.rtf";
  const std::string rtf = zt::bench::wordProcessorDecisionRtf();
  std::ofstream(path, std::ios::binary) << rtf;
  for (auto _ : state) {
    data.panel->loadTranscript(wxString::FromUTF8(path.c_str()));
    data.panel->LayoutContent();
    data.panel->Update();
  }
  state.counters["paragraphs"] = static_cast<double>(data.panel->GetBuffer().GetChildCount());
  state.counters["bytes"] = static_cast<double>(rtf.size());
}

void BM_AssignSpeakers(benchmark::State& state) {
  Setup& data = setup();
  if (!data.ok) {
    state.SkipWithError("no display, or the transcript could not be made");
    return;
  }
  for (auto _ : state) data.panel->assignSpeakers();
}

void BM_ZoomStep(benchmark::State& state) {
  Setup& data = setup();
  if (!data.ok) {
    state.SkipWithError("no display, or the transcript could not be made");
    return;
  }
  bool up = true;
  for (auto _ : state) {
    if (up)
      data.panel->increaseZoom();
    else
      data.panel->decreaseZoom();
    data.panel->LayoutContent();
    up = !up;
  }
}

void BM_EnterWithAllParagraphSettings(benchmark::State& state) {
  Setup& data = setup();
  if (!data.ok) {
    state.SkipWithError("no display, or the transcript could not be made");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    data.panel->SetInsertionPointEnd();
    state.ResumeTiming();
    data.panel->newParagraph(false);
    state.PauseTiming();
    data.panel->Undo();
    state.ResumeTiming();
  }
}
}  // namespace

BENCHMARK(BM_OpenTranscriptIntoPanel)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenDecisionWithBinaryPictureIntoPanel)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_AssignSpeakers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZoomStep)->Unit(benchmark::kMillisecond)->Iterations(6);
BENCHMARK(BM_EnterWithAllParagraphSettings)->Unit(benchmark::kMillisecond)->Iterations(20);
