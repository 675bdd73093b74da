// The editor with the generated 3-hour transcript loaded, on a private Xvfb display: the
// handling of one typed key in the middle of the text (insert, layout, caret, abbreviation
// check, highlight, repaint; goal p99 under 16 ms), one caret blink (repaints the caret
// rectangle only) and one inserted time stamp (goal under 16 ms). Each benchmark reports
// its p50 and p99 in milliseconds as counters.
#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <vector>

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/sizer.h>

#include "controls/ScrollBar.h"
#include "core/AppGlobals.h"
#include "core/PreferenceManager.h"
#include "editor/Mnemonics.h"
#include "editor/ZtRichTextCaret.h"
#include "editor/ZtRichTextCtrl.h"
#include "support/BenchInputs.h"
#include "support/PrivateDisplay.h"

namespace {

// Raw pointers without ownership: the frame is the parent of the control and lives until the
// process ends.
struct Editor {
  wxFrame* frame = nullptr;
  ZtRichTextCtrl* editor = nullptr;
  long middle = 0;
};

// Handles every queued event, then gives one idle round; idle work that asks for more rounds waits
// for the next call.
void pump() {
  while (wxTheApp->Pending()) wxTheApp->Dispatch();
  wxTheApp->ProcessIdle();
}

// Built at the first call and shared by all benchmarks, with a set control as the mark that it
// exists. Text typed or stamped by one benchmark is therefore still there for the next.
Editor& editor() {
  static Editor e;
  if (e.editor) return e;
  // The preferences come before the control, so that whatever it reads while being built finds
  // them.
  mainPrefs = new PreferenceManager(wxFileName());
  hotKeyPrefs = new PreferenceManager(wxFileName());
  mainPrefs->ChangePref("TIMESTAMP_FORMAT", "#HH:MM:SS-m#");
  mainPrefs->ChangePref("TIMESTAMP_FONT", "DejaVu Sans:12:1:0:0");
  mainPrefs->ChangePref("TIMESTAMP_COLOUR", "128,128,128");
  mainPrefs->ChangePref("TEXTPANEL_BASIC_FONT", "DejaVu Sans:12:0:0:0");
  mainPrefs->ChangePref("AUTOTEXT_0", "an abbreviation text");
  Mnemonics::getInstance()->setMnemonic(0, "abbr");

  std::ifstream in(zt::bench::threeHourTranscript());
  std::stringstream text;
  text << in.rdbuf();

  e.frame = new wxFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition, wxSize(900, 700));
  auto* sizer = new wxBoxSizer(wxHORIZONTAL);
  auto* bar = new ScrollBar(e.frame, ZT_EDITOR_SCROLLBAR_ID);
  e.editor = new ZtRichTextCtrl(e.frame, 206, nullptr, bar);
  bar->setScrollObject(e.editor, true);
  sizer->Add(e.editor, 1, wxEXPAND);
  sizer->Add(bar, 0, wxEXPAND);
  e.frame->SetSizer(sizer);
  e.frame->Show();
  e.editor->SetValue(wxString::FromUTF8(text.str().c_str()));
  e.editor->setDark(true);
  // Laid out before the scroll to the middle, which needs the line positions.
  e.editor->LayoutContent();
  e.middle = e.editor->GetLastPosition() / 2;
  e.editor->SetCaretPosition(e.middle);
  e.editor->ShowPosition(e.middle);
  e.editor->SetFocus();
  // Lets the first paint, focus and idle work run now, so that they do not fall into the first
  // samples.
  for (int i = 0; i < 20; ++i) pump();
  return e;
}

// Sorts the caller's samples in place. With 400 samples p50 is index 200 and p99 index 396; with
// 100 samples p99 is index 99, the same as the maximum.
void report(benchmark::State& state, std::vector<double>& ms) {
  if (ms.empty()) return;
  std::sort(ms.begin(), ms.end());
  state.counters["p50_ms"] = ms[ms.size() / 2];
  state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
  state.counters["max_ms"] = ms.back();
}

template <class F>
double timed(F&& f) {
  const auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

void BM_TypeKeyInTheMiddle(benchmark::State& state) {
  Editor& e = editor();
  std::vector<double> ms;
  // 20 characters, so 400 iterations type it 20 times; the space after "abbr" ends the registered
  // abbreviation.
  const wxString keys = "word abbr and more, ";
  size_t i = 0;
  for (auto _ : state) {
    const wxChar c = static_cast<wxChar>(keys[i++ % keys.length()].GetValue());
    ms.push_back(timed([&] {
      wxKeyEvent event(wxEVT_CHAR);
      event.SetEventObject(e.editor);
      event.m_keyCode = c;
      event.m_uniChar = c;
      e.editor->GetEventHandler()->ProcessEvent(event);
      // Paints at once, so that the repaint counts in the sample; the pump() that follows is left
      // out of it.
      e.editor->Update();
    }));
    pump();
  }
  report(state, ms);
}
// A fixed count, since each key changes the shared text.
BENCHMARK(BM_TypeKeyInTheMiddle)->Iterations(400)->Unit(benchmark::kMillisecond);

void BM_CaretBlink(benchmark::State& state) {
  Editor& e = editor();
  ZtRichTextCaret* caret = e.editor->getZtCaret();
  std::vector<double> ms;
  for (auto _ : state) {
    ms.push_back(timed([&] {
      // Called directly, so that no sample waits for a blink interval.
      caret->Notify();
      e.editor->Update();
    }));
  }
  report(state, ms);
}
BENCHMARK(BM_CaretBlink)->Iterations(200)->Unit(benchmark::kMillisecond);

void BM_InsertTimeStamp(benchmark::State& state) {
  Editor& e = editor();
  std::vector<double> ms;
  long t = 1000;
  for (auto _ : state) {
    ms.push_back(timed([&] {
      e.editor->BeginBatchUndo("Add timestamp per hotkey");
      // The time rises before each call: 2100, 3200, up to 111000 after 100 iterations.
      e.editor->addTimeStamp(true, t += 1100);
      e.editor->EndBatchUndo();
      e.editor->Update();
    }));
    pump();
  }
  report(state, ms);
}
BENCHMARK(BM_InsertTimeStamp)->Iterations(100)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Xlib needs its thread support set up before any other Xlib call.
  zt::test::initXThreads();
  if (!zt::test::startPrivateDisplay()) return 1;
  setenv("GDK_BACKEND", "x11", 1);
  // Set before the toolkit starts, which otherwise looks for an application object of its own
  // making.
  wxApp::SetInstance(new wxApp());
  if (!wxEntryStart(argc, argv)) return 1;
  wxTheApp->CallOnInit();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
