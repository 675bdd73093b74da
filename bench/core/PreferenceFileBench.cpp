// Loading and saving a .pref file of 2,000 keys, the size of a long-used settings file with
// many autotext entries; both should stay well under 10 ms.
#include "core/PreferenceManager.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include <wx/init.h>
#include <wx/log.h>

namespace {

const int kKeys = 2000;

// The toolkit must be up for its string conversions and logging; started on first use.
void ensureToolkit() {
  static const bool started = wxInitialize();
  (void)started;
}

std::filesystem::path benchFolder() {
  static const std::filesystem::path dir = [] {
    auto d = std::filesystem::temp_directory_path() / "zt-bench-prefs";
    std::filesystem::create_directories(d);
    return d;
  }();
  return dir;
}

void fill(PreferenceManager& prefs) {
  for (int i = 0; i < kKeys; ++i)
    prefs.ChangePref(PreferenceManager::createKey("AUTOTEXT_", i),
                     wxString::Format(L"Text number %d with some w\u00f6rds = and more", i));
}

void BM_SavePrefFile(benchmark::State& state) {
  ensureToolkit();
  wxLogNull quiet;
  const auto file = benchFolder() / "save.pref";
  PreferenceManager prefs(wxFileName(file.string()));
  fill(prefs);
  for (auto _ : state) prefs.Save();
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file));
}
BENCHMARK(BM_SavePrefFile)->Unit(benchmark::kMillisecond);

void BM_LoadPrefFile(benchmark::State& state) {
  ensureToolkit();
  wxLogNull quiet;
  const auto file = benchFolder() / "load.pref";
  {
    PreferenceManager writer(wxFileName(file.string()));
    fill(writer);
    writer.Save();
  }
  for (auto _ : state) {
    PreferenceManager prefs(wxFileName(file.string()));
    prefs.Load();
    benchmark::DoNotOptimize(prefs.GetPref("AUTOTEXT_1999"));
  }
}
BENCHMARK(BM_LoadPrefFile)->Unit(benchmark::kMillisecond);

}  // namespace
