// Search and replace in the transcript panel on the 3-hour benchmark transcript: a search
// step (next, and a character typed into the search field; goal under 16 ms), replace-all
// of a word with ~900 occurrences (goal under 1 s) and of a letter with ~22,000 (goal
// under 5 s), each with its one-step undo (as fast), and a repaint with highlight-all on
// after a keystroke and for a caret blink (under 16 ms; each also measured with the marks
// off, to show what the marks add). Needs an X display (DISPLAY); without one every
// benchmark is skipped.
#include "EditorBenchApp.h"
#include "BenchTranscriptPanel.h"

#include "core/AppGlobals.h"
#include "core/Fonts.h"
#include "core/PreferenceManager.h"
#include "core/UserQuestions.h"
#include "editor/SharedUndoHistory.h"
#include "editor/TextPanel.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/sizer.h>

namespace {

zt::bench::TranscriptPanelSetup& setup() {
  return zt::bench::transcriptPanelOnce("bench_editor_search", "search.rtf", [] {
    mainPrefs->ChangePref("TIMESTAMP_FONT", "!");
    mainPrefs->ChangePref("TIMESTAMP_COLOUR", "128,128,128");
    mainPrefs->ChangePref("SPEAKERMARK", "1");
  });
}

void BM_SearchNext(benchmark::State& state) {
  NEED_TRANSCRIPT_PANEL(data, setup());
  data.panel->SetCaretPosition(-1);
  for (auto _ : state) data.panel->findString("waveform", false, 1, true);
}

void BM_SearchAsTyped(benchmark::State& state) {
  NEED_TRANSCRIPT_PANEL(data, setup());
  const wxString typed = wxString::FromUTF8("coördinat");
  size_t length = 1;
  for (auto _ : state) {
    data.panel->findString(typed.Left(length), false, 0, true);
    length = length % typed.length() + 1;
  }
}

void replaceAll(benchmark::State& state, const wxString& search, const wxString& replacement,
                bool timeUndo) {
  NEED_TRANSCRIPT_PANEL(data, setup());
  TextPanel* panel = data.panel;
  panel->findString(search, true, 0, false);
  long replaced = 0;
  for (auto _ : state) {
    if (timeUndo) state.PauseTiming();
    panel->SetCaretPosition(panel->GetLastPosition() / 2);
    panel->replaceAllSearchStrings(replacement);
    if (timeUndo)
      state.ResumeTiming();
    else
      state.PauseTiming();
    panel->Undo();
    if (!timeUndo) state.ResumeTiming();
    replaced = SharedUndoHistory::getInstance().size();
  }
  state.counters["steps"] = static_cast<double>(replaced);
}

void BM_ReplaceAllWord(benchmark::State& state) { replaceAll(state, "waveform", "wave form", false); }
void BM_UndoReplaceAllWord(benchmark::State& state) { replaceAll(state, "waveform", "wave form", true); }
void BM_ReplaceAllLetter(benchmark::State& state) { replaceAll(state, "e", "E", false); }
void BM_UndoReplaceAllLetter(benchmark::State& state) { replaceAll(state, "e", "E", true); }

// A typed character and the repaint after it, with the marks on (argument 1) and off (0).
void BM_KeystrokeAndRepaint(benchmark::State& state) {
  NEED_TRANSCRIPT_PANEL(data, setup());
  TextPanel* panel = data.panel;
  panel->findString("waveform", false, 0, false);
  panel->SelectNone();
  panel->highlightString(state.range(0) == 1);
  panel->SetCaretPosition(panel->GetLastPosition() / 2);
  panel->ShowPosition(panel->GetCaretPosition());
  const wxSize size = panel->GetClientSize();
  wxBitmap bitmap(size);
  for (auto _ : state) {
    panel->WriteText("x");
    wxMemoryDC dc(bitmap);
    panel->PrepareDC(dc);
    panel->paint(dc, wxRect(panel->CalcUnscrolledPosition(wxPoint(0, 0)), size));
    state.PauseTiming();
    panel->Undo();
    state.ResumeTiming();
  }
  state.counters["marks"] = static_cast<double>(panel->getSearchMarks().size());
  panel->highlightString(false);
}

// The same repaint with the marks on (argument 1) and off (0), for comparison.
void BM_RepaintForACaretBlink(benchmark::State& state) {
  NEED_TRANSCRIPT_PANEL(data, setup());
  TextPanel* panel = data.panel;
  panel->findString("waveform", false, 0, false);
  panel->SelectNone();
  panel->highlightString(state.range(0) == 1);
  const wxSize size = panel->GetClientSize();
  wxBitmap bitmap(size);
  for (auto _ : state) {
    wxMemoryDC dc(bitmap);
    panel->PrepareDC(dc);
    panel->paint(dc, wxRect(panel->CalcUnscrolledPosition(wxPoint(0, 0)), size));
  }
  panel->highlightString(false);
}
}  // namespace

BENCHMARK(BM_SearchNext)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchAsTyped)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplaceAllWord)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_UndoReplaceAllWord)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ReplaceAllLetter)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_UndoReplaceAllLetter)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_KeystrokeAndRepaint)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_RepaintForACaretBlink)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(20);
