// Speaker font steps on the 3-hour benchmark transcript with its five speakers assigned:
// one speaker's font change (goal: under 300 ms), the whole-paragraph step for all five
// (under 1 s), and undo and redo of either (under 1 s), each as the program runs it: the
// step with the layout of the visible part; the rest of a long document is laid out when
// the editor is idle (the last benchmark shows that full layout on its own). Needs an X
// display (DISPLAY); without one every benchmark is skipped.
#include "EditorBenchApp.h"
#include "BenchTranscriptPanel.h"

#include "core/AppGlobals.h"
#include "core/Fonts.h"
#include "core/PreferenceManager.h"
#include "core/UserQuestions.h"
#include "editor/SharedUndoHistory.h"
#include "editor/SpeakerFontCommand.h"
#include "editor/TextPanel.h"
#include "speakers/Speaker.h"
#include "speakers/SpeakerManager.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/sizer.h>

namespace {

struct Setup {
  TextPanel* panel = nullptr;
  std::vector<Speaker*> speakers;
  bool ok = false;
};

Setup& setup() {
  static Setup data;
  static bool tried = false;
  if (tried) return data;
  tried = true;
  if (!zt::bench::startEditorBenchApp("bench_editor_speaker_font")) return data;
  mainPrefs->ChangePref("APPLY_FONT_TO_PARA", "0");

  data.panel = zt::bench::showTranscriptPanel();
  if (!zt::bench::loadThreeHourTranscript(data.panel, "speaker-fonts.rtf")) return data;
  data.speakers = SpeakerManager::getInstance()->getKnownSpeakers();
  data.ok = data.speakers.size() == 5 && SpeakerManager::getInstance()->hasAssignments();
  return data;
}

wxFont fontWithWeight(const Speaker* speaker, bool bold) {
  wxFont font = speaker->getFont().IsOk() ? speaker->getFont() : *wxNORMAL_FONT;
  font.SetWeight(bold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL);
  return font;
}

std::vector<SpeakerFontCommand::Change> allFive(const Setup& data, bool bold) {
  std::vector<SpeakerFontCommand::Change> changes;
  for (Speaker* speaker : data.speakers)
    changes.push_back({speaker, fontWithWeight(speaker, bold), speaker->getFontClr()});
  return changes;
}

// Undoes and redoes the newest step by turns, one per iteration, then forgets it.
void alternateUndoAndRedo(benchmark::State& state, Setup& data) {
  bool undo = true;
  for (auto _ : state) {
    if (undo)
      data.panel->Undo();
    else
      data.panel->Redo();
    undo = !undo;
  }
  SharedUndoHistory::getInstance().clear();
}

#define ZT_NEEDS_SETUP(data)                                              \
  Setup& data = setup();                                                  \
  if (!data.ok) {                                                         \
    state.SkipWithError("no display, or the transcript could not be made"); \
    return;                                                               \
  }

void BM_OneSpeakersFont(benchmark::State& state) {
  ZT_NEEDS_SETUP(data)
  bool bold = true;
  Speaker* speaker = data.speakers.front();
  for (auto _ : state) {
    SpeakerFontCommand::submit(data.panel, speaker, fontWithWeight(speaker, bold),
                               speaker->getFontClr(), false);
    bold = !bold;
  }
  state.counters["paragraphs"] =
      static_cast<double>(SpeakerManager::getInstance()->getParagraphsForSpeaker(speaker).size());
  SharedUndoHistory::getInstance().clear();
}

void BM_UndoRedoOneSpeakersFont(benchmark::State& state) {
  ZT_NEEDS_SETUP(data)
  Speaker* speaker = data.speakers.front();
  SpeakerFontCommand::submit(data.panel, speaker, fontWithWeight(speaker, true),
                             speaker->getFontClr(), false);
  alternateUndoAndRedo(state, data);
}

void BM_WholeParagraphAllFive(benchmark::State& state) {
  ZT_NEEDS_SETUP(data)
  for (auto _ : state) {
    SpeakerFontCommand::submit(data.panel, allFive(data, true), true);
    state.PauseTiming();
    data.panel->Undo();
    state.ResumeTiming();
  }
  SharedUndoHistory::getInstance().clear();
}

void BM_UndoRedoWholeParagraphAllFive(benchmark::State& state) {
  ZT_NEEDS_SETUP(data)
  SpeakerFontCommand::submit(data.panel, allFive(data, true), true);
  alternateUndoAndRedo(state, data);
}
void BM_IdleFullLayout(benchmark::State& state) {
  ZT_NEEDS_SETUP(data)
  for (auto _ : state) {
    data.panel->GetBuffer().Invalidate(wxRICHTEXT_ALL);
    data.panel->LayoutContent();
  }
}
}  // namespace

BENCHMARK(BM_OneSpeakersFont)->Unit(benchmark::kMillisecond)->Iterations(6);
BENCHMARK(BM_UndoRedoOneSpeakersFont)->Unit(benchmark::kMillisecond)->Iterations(6);
BENCHMARK(BM_WholeParagraphAllFive)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_UndoRedoWholeParagraphAllFive)->Unit(benchmark::kMillisecond)->Iterations(6);
BENCHMARK(BM_IdleFullLayout)->Unit(benchmark::kMillisecond)->Iterations(3);
