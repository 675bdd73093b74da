// The waveform view with the data of a 2-hour recording (synthesised, 64 pairs per
// second, as a generator delivers them): a play-line update with the view following
// playback (goal: under 2 ms at every zoom), a zoom step with its repaint (goal: under
// 30 ms), and the resident memory the loaded data adds (goal: under 150 MB). Needs an X
// display (DISPLAY); without one it reports an error and measures nothing.
#include "media/Waveform.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/panel.h>

namespace {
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

double residentMB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
  return 0;
}

struct View {
  ::Waveform* waveform = nullptr;
  double addedMB = 0;
};

// The toolkit and one loaded view, made once; null without a display.
View* view() {
  static View* made = [] () -> View* {
    if (!std::getenv("DISPLAY")) return nullptr;
    setenv("GDK_BACKEND", "x11", 1);
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    wxApp::SetInstance(new wxApp());
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) return nullptr;
    ::Waveform::setGeneratorFactory(
        [](zt::player::waveform::WaveformEventHandler*) { return new FixedData(); });
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition, wxSize(kWidth, 200));
    auto* strip = new wxPanel(frame, wxID_ANY, wxPoint(0, 0), wxSize(kWidth, 150));
    auto* result = new View();
    const double before = residentMB();
    result->waveform = new ::Waveform(strip, 122, wxPoint(0, 0), wxSize(kWidth, kHeight));
    result->waveform->setMaxTime(kTwoHoursMs);
    result->waveform->loadWaveform("/bench/two-hours.mp3");
    result->waveform->onLoadFinished();
    wxTheApp->ProcessPendingEvents();
    result->addedMB = residentMB() - before;
    return result;
  }();
  return made;
}

void paintOnce(::Waveform* waveform) {
  static wxBitmap bitmap(kWidth, kHeight, 24);
  wxMemoryDC dc(bitmap);
  waveform->paint(dc);
}

void BM_PlayLineUpdate(benchmark::State& state) {
  View* v = view();
  if (!v) {
    state.SkipWithError("no X display");
    return;
  }
  const double zoom = static_cast<double>(state.range(0)) / 4.0;
  v->waveform->doZoom(zoom);
  long t = 3600 * 1000;
  v->waveform->setCurTime(t);
  paintOnce(v->waveform);
  for (auto _ : state) {
    t += 100;  // one interpolated position while playing
    v->waveform->setCurTime(t);
    paintOnce(v->waveform);
  }
  state.counters["zoom"] = zoom;
  state.counters["data_MB"] = v->addedMB;
}
BENCHMARK(BM_PlayLineUpdate)->Arg(1)->Arg(4)->Arg(16)->Arg(64)->Unit(benchmark::kMillisecond);

void BM_ZoomStepRepaint(benchmark::State& state) {
  View* v = view();
  if (!v) {
    state.SkipWithError("no X display");
    return;
  }
  v->waveform->setCurTime(3600 * 1000);
  bool in = true;
  for (auto _ : state) {
    v->waveform->doZoom(in ? 16.0 : 0.25);
    paintOnce(v->waveform);
    in = !in;
  }
}
BENCHMARK(BM_ZoomStepRepaint)->Unit(benchmark::kMillisecond);
}  // namespace
