// The waveform view with the data of a 2-hour recording (synthesised, 64 pairs per
// second, as a generator delivers them), shown in a frame on the X display and repainted
// on screen (a refresh and a synchronous update, as after a position event):
// - a play-line update while the view follows playback, at every zoom level (goal: under
//   2 ms; the mean and the worst single update are printed, the worst including the
//   moments when the view leaves its cached columns);
// - a zoom step with its repaint, every step from 0.25 to 16 and back (goal: under 30 ms);
// - a scroll repaint: the view jumping to another part of the recording, as after a click
//   on the position slider, and the two-pixel steps of a drag at the edge (goal: under
//   30 ms).
// The memory goal is measured end to end with the whole program in
// WaveformMemoryBenchmark.cpp. Needs an X display (DISPLAY); without one it reports an
// error and measures nothing.
#include "media/Waveform.h"
#include "media/WaveformColumns.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <vector>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/panel.h>

namespace {
using Clock = std::chrono::steady_clock;
constexpr long kTwoHoursMs = 2L * 3600 * 1000;
constexpr int kWidth = 1280;
constexpr int kHeight = 83;

class FixedData : public zt::player::waveform::Waveform {
 public:
  int readWaveform(const char*, long, long, int) override { return 0; }
  std::vector<int> getWaveformData() override {
    std::vector<int> pairs;
    pairs.reserve(static_cast<std::size_t>(kTwoHoursMs / 1000 * 64 * 2));
    for (long i = 0; i < kTwoHoursMs / 1000 * 64; ++i) {
      pairs.push_back(static_cast<int>((i * 37) % 120));
      pairs.push_back(-static_cast<int>((i * 53) % 121));
    }
    return pairs;
  }
  void stop() override {}
};

struct View {
  ::Waveform* waveform = nullptr;
  int paints = 0;
};

// The toolkit and one loaded view in a shown frame, made once; null without a display.
View* view() {
  static View* made = []() -> View* {
    if (!std::getenv("DISPLAY")) return nullptr;
    setenv("GDK_BACKEND", "x11", 1);
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    wxApp::SetInstance(new wxApp());
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) return nullptr;
    ::Waveform::setGeneratorFactory(
        [](zt::player::waveform::WaveformEventHandler*) { return new FixedData(); });
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxSize(kWidth, 200));
    auto* strip = new wxPanel(frame, wxID_ANY, wxPoint(0, 0), wxSize(kWidth, 150));
    auto* result = new View();
    result->waveform = new ::Waveform(strip, 122, wxPoint(0, 0), wxSize(kWidth, kHeight));
    result->waveform->Bind(wxEVT_PAINT, [result](wxPaintEvent& event) {
      ++result->paints;
      event.Skip();
    });
    frame->Show();
    result->waveform->setMaxTime(kTwoHoursMs);
    result->waveform->loadWaveform("/bench/two-hours.mp3");
    result->waveform->onLoadFinished();
    for (int i = 0; i < 50; ++i) {
      wxTheApp->ProcessPendingEvents();
      wxTheApp->Yield(true);
    }
    return result;
  }();
  return made;
}

// Repaints the view on screen now; the time it took, in seconds.
double repaint(View* v) {
  const auto start = Clock::now();
  v->waveform->Refresh(false);
  v->waveform->Update();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Seconds for one step on the view and the repaint it leads to.
template <typename Step>
double timedWithRepaint(View* v, Step step) {
  const auto start = Clock::now();
  step();
  return std::chrono::duration<double>(Clock::now() - start).count() + repaint(v);
}

std::vector<double> zoomLevels() {
  std::vector<double> levels;
  for (double z = wavecolumns::MIN_ZOOM; z <= wavecolumns::MAX_ZOOM;
       z = wavecolumns::zoomInStep(z))
    levels.push_back(z);
  return levels;
}

// One position event after another, 40 ms of media apart (libvlc's position interval),
// over ten minutes of playback, so that the view leaves its cached columns several times.
void BM_PlayLineUpdate(benchmark::State& state) {
  View* v = view();
  if (!v) {
    state.SkipWithError("no X display");
    return;
  }
  const double zoom = zoomLevels()[static_cast<std::size_t>(state.range(0))];
  v->waveform->doZoom(zoom);
  long t = 3600 * 1000;
  v->waveform->setCurTime(t);
  repaint(v);
  const int paintsBefore = v->paints;
  double worst = 0;
  long updates = 0, over = 0;
  for (auto _ : state) {
    double total = 0;
    for (int i = 0; i < 15000; ++i) {
      t += 40;
      const double elapsed = timedWithRepaint(v, [&] { v->waveform->setCurTime(t); });
      worst = std::max(worst, elapsed);
      total += elapsed;
      ++updates;
      if (elapsed > 0.002) ++over;
    }
    state.SetIterationTime(total);
  }
  state.counters["zoom"] = zoom;
  state.counters["mean_ms"] = benchmark::Counter(
      static_cast<double>(updates), benchmark::Counter::kIsIterationInvariantRate |
                                        benchmark::Counter::kInvert);
  state.counters["worst_ms"] = worst * 1000.0;
  // Single updates over the goal (a busy machine's scheduling shows up here too).
  state.counters["over_2ms"] = static_cast<double>(over);
  state.counters["painted"] = v->paints - paintsBefore > 0 ? 1 : 0;
}
BENCHMARK(BM_PlayLineUpdate)
    ->DenseRange(0, 18)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Every zoom step in both directions, each with its repaint.
void BM_ZoomStepRepaint(benchmark::State& state) {
  View* v = view();
  if (!v) {
    state.SkipWithError("no X display");
    return;
  }
  v->waveform->setCurTime(3600 * 1000);
  v->waveform->doZoom(wavecolumns::MIN_ZOOM);
  repaint(v);
  double worst = 0;
  for (auto _ : state) {
    double total = 0;
    for (int step = 0; step < 36; ++step) {
      const double elapsed = timedWithRepaint(v, [&] {
        if (step < 18)
          v->waveform->zoomIn();
        else
          v->waveform->zoomOut();
      });
      worst = std::max(worst, elapsed);
      total += elapsed;
    }
    state.SetIterationTime(total / 36);
  }
  state.counters["worst_ms"] = worst * 1000.0;
}
BENCHMARK(BM_ZoomStepRepaint)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

// Jumps to other parts of the recording (a fixed sequence over the whole length), then
// drag-edge steps; at the lowest, the initial and the highest zoom.
void BM_ScrollRepaint(benchmark::State& state) {
  View* v = view();
  if (!v) {
    state.SkipWithError("no X display");
    return;
  }
  v->waveform->doZoom(static_cast<double>(state.range(0)) / 4.0);
  repaint(v);
  double worst = 0;
  long jump = 0;
  for (auto _ : state) {
    double total = 0;
    for (int i = 0; i < 20; ++i) {
      jump = (jump + 2L * 60 * 60 * 1000 / 7 + 12345) % kTwoHoursMs;
      const double elapsed = timedWithRepaint(v, [&] { v->waveform->setCurTime(jump); });
      worst = std::max(worst, elapsed);
      total += elapsed;
    }
    for (int i = 0; i < 20; ++i) {
      const double elapsed = timedWithRepaint(v, [&] { v->waveform->scroll(2); });
      worst = std::max(worst, elapsed);
      total += elapsed;
    }
    state.SetIterationTime(total / 40);
  }
  state.counters["worst_ms"] = worst * 1000.0;
}
BENCHMARK(BM_ScrollRepaint)
    ->Arg(1)
    ->Arg(16)
    ->Arg(64)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
}  // namespace
