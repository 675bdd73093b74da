// The time model on the generated 3-hour transcript (~35,000 words, ~2,000 paragraphs,
// ~2,700 stamps in the default format): one paragraph-time estimate, finding stamps and
// removing them.
#include "support/BenchInputs.h"
#include "timemodel/ParTimeManager.h"
#include "timemodel/TimestampUtils.h"

#include <benchmark/benchmark.h>
#include <fstream>
#include <sstream>

namespace {

const char* const FORMAT = "#HH:MM:SS-m#";
constexpr long THREE_HOURS_MS = 3L * 3600 * 1000;

const std::string& transcriptUtf8() {
  static const std::string text = [] {
    std::ifstream in(zt::bench::threeHourTranscript(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }();
  return text;
}

const wxString& transcript() {
  static const wxString text = wxString::FromUTF8(transcriptUtf8());
  return text;
}

ParTimeSettings defaultSettings() {
  ParTimeSettings settings;
  settings.stampRegex = timeFormatToRegexStr(FORMAT);
  settings.stampFormat = FORMAT;
  settings.speakerNames = {"Interviewer", "Anna", "Björn", "Zoë", "Dmitri"};
  return settings;
}

bool haveInput(benchmark::State& state) {
  if (transcriptUtf8().empty()) {
    state.SkipWithError("the 3-hour transcript could not be generated");
    return false;
  }
  return true;
}

// One estimator run as a worker does it: compute and publish.
void BM_ParTimeEstimate(benchmark::State& state) {
  if (!haveInput(state)) return;
  ParTimeManager manager(FORMAT);
  const ParTimeSettings settings = defaultSettings();
  for (auto _ : state) manager.calcParTimes(transcriptUtf8(), THREE_HOURS_MS, settings);
  state.counters["paragraphs"] = static_cast<double>(manager.getParTimes().size());
}
BENCHMARK(BM_ParTimeEstimate)->Unit(benchmark::kMillisecond);

// One search over the whole text (a format that does not occur in it).
void BM_FindTimeStampWholeText(benchmark::State& state) {
  if (!haveInput(state)) return;
  wxString found;
  long ms = -1;
  for (auto _ : state)
    benchmark::DoNotOptimize(findTimeStamp(transcript(), 0, "[HH:MM:SS.m]", found, ms));
}
BENCHMARK(BM_FindTimeStampWholeText)->Unit(benchmark::kMillisecond);

// Every stamp in turn, each search starting behind the last (the editors' conversion
// loops and the SubRip export).
void BM_FindEveryTimeStamp(benchmark::State& state) {
  if (!haveInput(state)) return;
  int stamps = 0;
  for (auto _ : state) {
    stamps = 0;
    wxString found;
    long ms = -1;
    for (int pos = findTimeStamp(transcript(), 0, FORMAT, found, ms); pos >= 0;
         pos = findTimeStamp(transcript(), pos + static_cast<int>(found.length()), FORMAT,
                             found, ms))
      ++stamps;
  }
  state.counters["stamps"] = stamps;
}
BENCHMARK(BM_FindEveryTimeStamp)->Unit(benchmark::kMillisecond);

void BM_RemoveTimeStamps(benchmark::State& state) {
  if (!haveInput(state)) return;
  const bool blank = state.range(0) != 0;
  for (auto _ : state) benchmark::DoNotOptimize(removeTimeStamps(transcript(), FORMAT, blank));
}
BENCHMARK(BM_RemoveTimeStamps)->Arg(0)->Arg(1)->ArgName("blank")->Unit(benchmark::kMillisecond);

}  // namespace
