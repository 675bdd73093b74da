// The autotext page on a private Xvfb display with presets of 500 rows: importing into a
// new page (every row made; goal under 1 s) and into a page whose rows are recycled,
// removing a row from the middle of 500 (goal under 200 ms) and exporting 500 rows (goal
// under 50 ms). Each import and removal includes handling the events it leaves behind.
#include <unistd.h>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/sizer.h>

#include "core/AppGlobals.h"
#include "core/Fonts.h"
#include "core/PreferenceManager.h"
#include "editor/AutoTextOptPanel.h"
#include "editor/AutoTextPreset.h"
#include "editor/Mnemonics.h"
#include "support/PrivateDisplay.h"

namespace {

constexpr int ROWS = 500;

// No main loop runs in this program, so events are handled only here. The idle pass after the
// queue is empty also deletes windows whose Destroy() was deferred.
void pump() {
  while (wxTheApp->Pending()) wxTheApp->Dispatch();
  wxTheApp->ProcessIdle();
}

// The frame owns the page, so newPage() makes earlier page pointers invalid; the benchmarks reach
// the page through the fixture each time.
struct Fixture {
  std::filesystem::path folder;
  wxString presetA;
  wxString presetB;
  wxFrame* frame = nullptr;
  AutoTextOptPanel* page = nullptr;

  // The order matters: the old frame is really gone after the first pump, then the shared
  // mnemonics are emptied, and only then is the new page made, so nothing of the old page carries
  // over.
  AutoTextOptPanel* newPage() {
    if (frame) frame->Destroy();
    pump();
    Mnemonics::getInstance()->clear();
    frame = new wxFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition, wxSize(420, 800));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    page = new AutoTextOptPanel(frame, wxID_ANY);
    sizer->Add(page, 1, wxEXPAND);
    frame->SetSizer(sizer);
    frame->Show();
    pump();
    return page;
  }
};

// Built on first use, with the frame as the sign that it is done; the toolkit must already be
// started. The preference managers are set before the first page is made, and the process id in
// the folder name keeps runs at the same time apart.
Fixture& fixture() {
  static Fixture f;
  if (f.frame) return f;
  Fonts::initFonts();
  mainPrefs = new PreferenceManager(wxFileName());
  languagePrefs = new PreferenceManager(wxFileName());
  hotKeyPrefs = new PreferenceManager(wxFileName());
  f.folder = std::filesystem::temp_directory_path() / ("zt-bench-autotext-" + std::to_string(getpid()));
  std::filesystem::create_directories(f.folder);
  for (int which = 0; which < 2; ++which) {
    std::vector<AutoTextEntry> entries;
    // The two presets differ in the last letter of every text, so changing from one to the other
    // changes all 500 rows. Every third entry has a second field, ab0, ab3 up to ab498, which
    // makes 167; the others leave it empty.
    for (int i = 0; i < ROWS; ++i)
      entries.push_back({wxString::Format(wxString::FromUTF8("Textbaustein %d – Grüße %c"), i,
                                          which ? 'B' : 'A'),
                         i % 3 == 0 ? wxString::Format("ab%d", i) : wxString()});
    const wxString path =
        wxString::FromUTF8((f.folder / (which ? "b.zSubstitutions" : "a.zSubstitutions")).string());
    wxString error;
    AutoTextPreset::writeJsonFile(path, entries, error);
    (which ? f.presetB : f.presetA) = path;
  }
  f.newPage();
  return f;
}

// Replacing the page is kept out of the time, so the import meets a page without rows in each
// iteration.
void BM_ImportIntoNewPage(benchmark::State& state) {
  Fixture& f = fixture();
  for (auto _ : state) {
    state.PauseTiming();
    f.newPage();
    state.ResumeTiming();
    f.page->importJsonPreset(f.presetA);
    pump();
  }
}
BENCHMARK(BM_ImportIntoNewPage)->Iterations(3)->Unit(benchmark::kMillisecond);

// The import before the loop makes the rows. As preset A is then loaded, the loop begins with B
// and alternates, so no import repeats the texts already shown.
void BM_ImportRecyclingRows(benchmark::State& state) {
  Fixture& f = fixture();
  f.page->importJsonPreset(f.presetA);
  pump();
  bool b = true;
  for (auto _ : state) {
    f.page->importJsonPreset(b ? f.presetB : f.presetA);
    pump();
    b = !b;
  }
}
BENCHMARK(BM_ImportRecyclingRows)->Iterations(5)->Unit(benchmark::kMillisecond);

// The untimed import brings the page back to 500 rows; without it each iteration would start with
// one row fewer than the last.
void BM_RemoveMiddleRow(benchmark::State& state) {
  Fixture& f = fixture();
  for (auto _ : state) {
    state.PauseTiming();
    f.page->importJsonPreset(f.presetA);
    pump();
    state.ResumeTiming();
    f.page->removeAutoTextCtrl(ROWS / 2);
    pump();
  }
}
BENCHMARK(BM_RemoveMiddleRow)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_Export(benchmark::State& state) {
  Fixture& f = fixture();
  f.page->importJsonPreset(f.presetA);
  pump();
  const wxString out = wxString::FromUTF8((f.folder / "out.zSubstitutions").string());
  // Each iteration writes the same file again, and no events are handled within the time.
  for (auto _ : state) f.page->exportPreset(out);
}
BENCHMARK(BM_Export)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace

// Xlib's thread setup has to come before any other Xlib call, and the display and the GDK backend
// must be settled before wxEntryStart, where GTK connects to the display.
int main(int argc, char** argv) {
  zt::test::initXThreads();
  if (!zt::test::startPrivateDisplay()) return 1;
  setenv("GDK_BACKEND", "x11", 1);
  wxApp::SetInstance(new wxApp());
  if (!wxEntryStart(argc, argv)) return 1;
  wxTheApp->CallOnInit();
  // Log lines go to the terminal, never into a message box that would wait for a click.
  delete wxLog::SetActiveTarget(new wxLogStderr());
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ignored;
  // fixture() builds everything first if no benchmark has used it, so this needs the toolkit still
  // running. A failed removal is ignored and does not change the exit status.
  std::filesystem::remove_all(fixture().folder, ignored);
  return 0;
}
