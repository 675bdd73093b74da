// The whole-text commands of the transcript editor that the options pages give, measured in
// the editor on transcripts of 3, 12 and 48 hours as plain text and as the program's RTF:
// renaming a speaker and its undo, a speaker's font and colour and its undo, a speaker's
// margin colour, converting the format of every time stamp and changing the time offset.
// For each it gives
//   - rest_s: from the command until the editor has laid out every paragraph again;
//   - cpu s: the processor time of the main thread over that span, and of the whole
//     process (the helpers too): on a busy machine, what the span would shrink to on a
//     quiet one;
//   - block_ms: the longest the windows could not paint: within the command (which may let
//     them paint as it goes) or one step of the layout that follows it (each a dispatched
//     event or an idle round);
//   - peak MB: how much the command raised the peak resident size (VmHWM);
//   - its ratio to the 3-hour case of its format.
// ZT_BENCH_ONLY=a,b measures only the commands whose names hold one of the texts.
// The table is printed at the end. Never a timed test. Needs an X display (DISPLAY);
// without one every benchmark is skipped.
#include "EditorBenchApp.h"
#include "editor/PreferenceOffsetView.h"
#include "LongTranscriptRuns.h"

#include "core/AppGlobals.h"
#include "core/PreferenceManager.h"
#include "documents/TranscriptMemo.h"
#include "editor/ConvertTimeStampCommand.h"
#include "editor/RefreshTimestampOffsetCommand.h"
#include "editor/SharedUndoHistory.h"
#include "editor/SpeakerFontCommand.h"
#include "editor/TextPanel.h"
#include "speakers/Speaker.h"
#include "speakers/SpeakerManager.h"
#include "support/BenchInputs.h"
#include "support/BenchProcess.h"
#include "support/PaintHeartbeat.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <ctime>
#include <string>
#include <unistd.h>
#include <vector>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/log.h>

namespace {

using zt::bench::Clock;

struct Settled {
  double rest = -1;   // seconds
  double block = 0;   // seconds
  double mainCpu = 0, allCpu = 0;  // seconds
};

double cpuSeconds(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

double seconds(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}


// Runs the command, then the event loop until the editor has no layout left to do.
Settled measure(TextPanel* panel, const std::function<void()>& command) {
  Settled settled;
  zt::bench::PaintHeartbeat& beat = zt::bench::paintHeartbeat();
  // Active as the program's main loop is, so that a command may let the windows paint.
  wxGUIEventLoop loop;
  wxEventLoopActivator active(&loop);
  const auto start = Clock::now();
  const double mainCpu = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
  const double allCpu = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
  beat.restart();
  command();
  settled.block = beat.longest();
  auto stepEnd = Clock::now();
  while (seconds(start, Clock::now()) < 600) {
    const auto step = Clock::now();
    if (wxTheApp->Pending())
      wxTheApp->Dispatch();
    else
      wxTheApp->ProcessIdle();
    stepEnd = Clock::now();
    settled.block = std::max(settled.block, seconds(step, stepEnd));
    if (!panel->isLayoutPending() && !panel->GetFullLayoutRequired() && !wxTheApp->Pending()) break;
  }
  settled.rest = seconds(start, stepEnd);
  settled.mainCpu = cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - mainCpu;
  settled.allCpu = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - allCpu;
  return settled;
}

double peakMb() { return zt::bench::processStatusKb(getpid(), "VmHWM:") / 1024.0; }

// The speaker called Anna, as the file or the text names her.
Speaker* anna(TextPanel* panel) {
  SpeakerManager* speakers = SpeakerManager::getInstance();
  for (const char* name : {"Anna:", "Anna"})
    if (Speaker* speaker = speakers->getSpeaker(name)) return speaker;
  Speaker* speaker = speakers->createSpeaker("Anna:", 0, 0, 0, wxRichTextAttr());
  panel->assignSpeakers();
  return speaker;
}

struct Command {
  const char* name;
  std::function<void(TextPanel*)> run;
};

const std::vector<Command>& commands() {
  static PreferenceOffsetView page;
  static const std::vector<Command> list = {
      {"rename a speaker",
       [](TextPanel* panel) {
         Speaker* speaker = anna(panel);
         panel->renameSpeaker(speaker, speaker->getName() == "Anna" ? "Hanna" : "Hanna:");
       }},
      {"undo the rename", [](TextPanel*) { SharedUndoHistory::getInstance().undo(); }},
      {"a speaker's font and colour",
       [](TextPanel* panel) {
         wxFont font = *wxNORMAL_FONT;
         font.SetPointSize(font.GetPointSize() + 2);
         font.SetWeight(wxFONTWEIGHT_BOLD);
         SpeakerFontCommand::submit(panel, anna(panel), font, *wxRED, false);
       }},
      {"undo the speaker's font", [](TextPanel*) { SharedUndoHistory::getInstance().undo(); }},
      // The colour of the speaker's marks in the margin (no undo step: a repaint).
      {"a speaker's margin colour",
       [](TextPanel* panel) {
         Speaker* speaker = anna(panel);
         speaker->setColor(speaker->getRed() == 200 ? 30 : 200, 40, 160);
       }},
      {"convert every time stamp",
       [](TextPanel* panel) {
         auto* command = new ConvertTimeStampCommand("#HH:MM:SS-m#", "[HH:MM:SS.mmm]");
         command->addEditor(panel);
         SharedUndoHistory::getInstance().submit(command, true);
       }},
      {"change the time offset",
       [](TextPanel* panel) {
         auto* command = new RefreshTimestampOffsetCommand(false, 0, false, true, 10000, false, &page);
         command->addEditor(panel);
         SharedUndoHistory::getInstance().submit(command, true);
       }},
  };
  return list;
}

struct Row {
  std::string transcript, format, command;
  Settled settled;
  double peakRiseMb = 0;
};
std::vector<Row> rows;

TextPanel* thePanel() {
  static TextPanel* panel = [] () -> TextPanel* {
    if (!zt::bench::startEditorBenchApp("bench_editor_long_transcript_restyles")) return nullptr;
    // The idle rounds below flush the log: to the terminal, never into a modal window
    // (one made on demand once the target is gone).
    wxLog::DontCreateOnDemand();
    delete wxLog::SetActiveTarget(new wxLogStderr);
    return zt::bench::showTranscriptPanel();
  }();
  return panel;
}

void run(benchmark::State& state, const std::string& format, int hours) {
  TextPanel* panel = thePanel();
  const std::string path = panel ? (format == "RTF" ? zt::bench::programRtf(hours)
                                                    : zt::bench::transcriptOfHours(hours))
                                 : std::string();
  if (!panel || path.empty()) {
    state.SkipWithError("no display, or no input");
    return;
  }
  // Writing the RTF may have put a log window in place.
  delete wxLog::SetActiveTarget(new wxLogStderr);
  // The RTF was written with a memo of its own, gone now: the reader's memo lives on.
  static wxRichTextBuffer memo;
  TranscriptMemo::setBuffer(&memo);
  for (auto _ : state) {
    SharedUndoHistory::getInstance().clear();
    SpeakerManager::getInstance()->clearSpeakers();
    mainPrefs->ChangePref("TIMESTAMP_FORMAT", "#HH:MM:SS-m#");
    mainPrefs->ChangePref("OFFSET", false);
    mainPrefs->ChangePref("OFFSET_TIME", 0L);
    if (!panel->loadTranscript(wxString::FromUTF8(path))) {
      state.SkipWithError("the transcript could not be loaded");
      return;
    }
    measure(panel, [] {});
    double total = 0;
    for (const Command& command : commands()) {
      if (!zt::bench::benchOnlyChooses(command.name)) continue;
      const double before = peakMb();
      Row row{std::to_string(hours) + " h", format, command.name,
              measure(panel, [&] { command.run(panel); }), 0};
      row.peakRiseMb = peakMb() - before;
      total += row.settled.rest;
      std::fprintf(stderr, "%s %s %s: %.2f s, block %.0f ms\n", row.transcript.c_str(),
                   format.c_str(), command.name, row.settled.rest, row.settled.block * 1000);
      rows.push_back(row);
    }
    state.SetIterationTime(total);
  }
}

void BM_RestylesText(benchmark::State& state) { run(state, "text", int(state.range(0))); }
BENCHMARK(BM_RestylesText)->Arg(3)->Arg(12)->Arg(48)->Iterations(1)->UseManualTime()
    ->Unit(benchmark::kSecond);

void BM_RestylesProgramRtf(benchmark::State& state) { run(state, "RTF", int(state.range(0))); }
BENCHMARK(BM_RestylesProgramRtf)->Arg(3)->Arg(12)->Arg(48)->Iterations(1)->UseManualTime()
    ->Unit(benchmark::kSecond);

void printTable() {
  std::printf("\n%-6s %-5s %-30s %8s %9s %8s %9s %10s %9s\n", "length", "form", "command",
              "rest s", "block ms", "peak MB", "x 3 h", "main cpu s", "all cpu s");
  std::map<std::string, double> threeHour;
  for (const Row& row : rows)
    if (row.transcript == "3 h") threeHour[row.format + row.command] = row.settled.rest;
  for (const Row& row : rows) {
    const double base = threeHour.count(row.format + row.command) ? threeHour[row.format + row.command] : 0;
    const double ratio = row.settled.rest / std::max(base, 0.05);
    std::printf("%-6s %-5s %-30s %8.2f %9.0f %8.1f %9.1f %10.2f %9.2f\n", row.transcript.c_str(),
                row.format.c_str(), row.command.c_str(), row.settled.rest,
                row.settled.block * 1000, row.peakRiseMb, ratio, row.settled.mainCpu,
                row.settled.allCpu);
  }
  std::printf("(x 3 h: the ratio of the rest times, a 3-hour time under 50 ms counted as 50 ms)\n");
}

}  // namespace

int main(int argc, char** argv) { return zt::bench::runThenPrint(argc, argv, printTable); }
