// The main window with the 3-hour transcript open, on a private Xvfb display with a window
// manager: a view-mode change until the new layout is painted (goal under 500 ms; the
// counter "editor_sizes" shows how often the transcript changed size on the way, "once at
// its new width" being the aim), switching the static page width on or off (goal under
// 1 s), and the window's reaction to a changed hotkey (goal under 5 ms). Each figure is
// timed by hand around the change and the events it leaves behind.
#include <chrono>
#include <cstdlib>

#include <benchmark/benchmark.h>
#include <wx/display.h>

#include "WindowBench.h"
#include "core/PreferenceKeys.h"
#include "core/PreferenceManager.h"
#include "editor/TextPanel.h"
#include "mainwindow/MainFrame.h"

namespace {

using Clock = std::chrono::steady_clock;
using zt::bench::pump;
using zt::bench::pumpUntil;

struct Window {
  MainFrame* frame = nullptr;
  int editorSizes = 0;
  int timeouts = 0;  // changes whose end was never seen (each counts 10 s)
  wxSize normalSize;
  wxSize screenSize;
};

Window& window() {
  static Window w;
  static bool tried = false;
  if (tried) return w;
  tried = true;
  zt::bench::setUpWindowStores();
  w.frame = zt::bench::showWindowWithTranscript();
  if (!w.frame) return w;
  MainFrame::textPanel->Bind(wxEVT_SIZE, [&](wxSizeEvent& e) {
    ++w.editorSizes;
    e.Skip();
  });
  pumpUntil([] { return false; }, 1);  // the frame extents arrive after the first map
  w.normalSize = w.frame->GetSize();
  w.screenSize = wxDisplay(static_cast<wxWindow*>(w.frame)).GetGeometry().GetSize();
  return w;
}

// One press of the view-mode key, until the window has its new size and the transcript
// is painted at its new width.
double changeViewMode(Window& w) {
  w.editorSizes = 0;
  const auto begin = Clock::now();
  w.frame->toggleViewMode(false);
  const bool normal = MainFrame::curViewMode == 0;
  // Back from full screen the decorations return with their own extents: a few pixels
  // may differ from the size before.
  auto arrived = [&] {
    const wxSize size = w.frame->GetSize();
    if (!normal) return size == w.screenSize;
    return std::abs(size.x - w.normalSize.x) <= 4 && std::abs(size.y - w.normalSize.y) <= 30;
  };
  if (!pumpUntil([&] { return arrived() && !MainFrame::textPanel->GetFullLayoutRequired(); }))
    ++w.timeouts;
  MainFrame::textPanel->Update();
  pump();
  return std::chrono::duration<double>(Clock::now() - begin).count();
}

void runViewModes(benchmark::State& state, bool staticWidth) {
  Window& w = window();
  if (!w.frame) {
    state.SkipWithError("no window with the transcript");
    return;
  }
  mainPrefs->ChangePref(STATIC_PAGE_WIDTH, staticWidth ? "1" : "0");
  // The static page width may widen the window to its new minimum.
  pumpUntil([] { return false; }, 1);
  w.normalSize = w.frame->GetSize();
  w.timeouts = 0;
  int sizes = 0, changes = 0;
  for (auto _ : state) {
    state.SetIterationTime(changeViewMode(w));
    sizes += w.editorSizes;
    ++changes;
  }
  // Back to the normal window for the next benchmark.
  while (MainFrame::curViewMode != 0) changeViewMode(w);
  state.counters["editor_sizes"] = changes ? static_cast<double>(sizes) / changes : 0;
  state.counters["never_settled"] = w.timeouts;
}

void BM_ViewModeChange(benchmark::State& state) { runViewModes(state, false); }
BENCHMARK(BM_ViewModeChange)->Iterations(6)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ViewModeChangeStaticPageWidth(benchmark::State& state) { runViewModes(state, true); }
BENCHMARK(BM_ViewModeChangeStaticPageWidth)
    ->Iterations(6)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_StaticPageWidthSwitch(benchmark::State& state) {
  Window& w = window();
  if (!w.frame) {
    state.SkipWithError("no window with the transcript");
    return;
  }
  bool on = mainPrefs->GetPrefBool(STATIC_PAGE_WIDTH);
  for (auto _ : state) {
    on = !on;
    const auto begin = Clock::now();
    mainPrefs->ChangePref(STATIC_PAGE_WIDTH, on ? "1" : "0");
    pumpUntil([] { return !MainFrame::textPanel->GetFullLayoutRequired(); });
    MainFrame::textPanel->Update();
    pump();
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - begin).count());
  }
  mainPrefs->ChangePref(STATIC_PAGE_WIDTH, "0");
  pump();
}
BENCHMARK(BM_StaticPageWidthSwitch)->Iterations(4)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_HotkeyChangeReaction(benchmark::State& state) {
  Window& w = window();
  if (!w.frame) {
    state.SkipWithError("no window with the transcript");
    return;
  }
  bool g = false;
  for (auto _ : state) {
    g = !g;
    // The window's reaction runs inside the store's notification.
    hotKeyPrefs->ChangePref("SEARCH_KEY", g ? "CTRL+71" : "CTRL+70");
  }
}
BENCHMARK(BM_HotkeyChangeReaction)->Iterations(50)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return zt::bench::runWindowBenchmarks(argc, argv); }
