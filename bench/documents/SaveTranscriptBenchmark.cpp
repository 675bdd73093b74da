// Saving the generated 3-hour transcript (five speakers, a memo, ~2,700 time stamps)
// through the toolkit's save by file name, as the editor and the autosave do: the RTF
// writer (goal: under 0.5 s) and the plain-text writer (goal: under 0.1 s), each with
// its safe write to a temporary file, flush and rename; and the XML handler, beside the
// toolkit's own XML writer it builds on (the memo element and the check of every
// character are what it adds). The XML save is also timed on a 48-hour transcript (goal:
// under 1 s), where any cost that grows faster than the text shows, built as text and as
// read back from the RTF writer's file (every run then carries its whole font).
#include "GeneratedTranscript.h"
#include "support/BenchInputs.h"

#include "core/AppGlobals.h"
#include "core/PreferenceManager.h"
#include "documents/LoadProgress.h"
#include "documents/RichTextRTFHandler.h"
#include "documents/RichTextSRTHandler.h"
#include "documents/ZtRichTextPlainTextHandler.h"
#include "documents/TranscriptMemo.h"
#include "documents/ZtRichTextXMLHandler.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <wx/mstream.h>

namespace {
struct Transcript {
  wxRichTextBuffer buffer;
  wxRichTextBuffer memo;
  bool ready = false;
};

// The generated transcript, built once with the settings the writers read.
void build(Transcript& t) {
  mainPrefs = new PreferenceManager(wxFileName());
  mainPrefs->ChangePref("TIMESTAMP_FORMAT", "#HH:MM:SS-m#");
  mainPrefs->ChangePref("SAVE_WITH_TIMESTAMPS", "1");
  mainPrefs->ChangePref("PAGE_FORMAT", "A4");

  zt::bench::buildThreeHourTranscript(t.buffer, t.memo);
  t.ready = true;
}

Transcript& transcript() {
  static Transcript t;
  if (!t.ready) build(t);
  return t;
}

// The generated 48-hour transcript, built once.
Transcript& longTranscript() {
  static Transcript t;
  if (!t.ready) {
    transcript();
    zt::bench::buildTranscript(t.buffer, t.memo, zt::bench::transcriptOfHours(48));
    t.ready = true;
  }
  return t;
}

// The 48-hour transcript as the editor holds it after opening the RTF file it saved.
Transcript& longTranscriptFromRtf() {
  static Transcript t;
  if (!t.ready) {
    Transcript& text = longTranscript();
    wxRichTextRTFHandler rtf;
    wxMemoryOutputStream out;
    if (rtf.SaveFile(&text.buffer, out)) {
      wxMemoryInputStream in(out);
      rtf.LoadFile(&t.buffer, in);
    }
    TranscriptMemo::setBuffer(&text.memo);
    t.ready = true;
  }
  return t;
}

template <class Handler>
void saveAs(benchmark::State& state, const char* extension, Transcript& t) {
  if (t.buffer.GetChildCount() == 0) {
    state.SkipWithError("the transcript generator did not run");
    return;
  }
  Handler handler;
  const wxString path = wxString::FromUTF8(zt::bench::benchTempDir().c_str()) + "/saved." + extension;
  // The longest stretch without a progress report (from the start to the first, between
  // two, from the last to the end): what the window waits for at most between two of its
  // paints during the save from the editor.
  using Clock = std::chrono::steady_clock;
  double longestStep = 0;
  Clock::time_point last;
  const auto step = [&] {
    const Clock::time_point now = Clock::now();
    longestStep = std::max(longestStep, std::chrono::duration<double, std::milli>(now - last).count());
    last = now;
  };
  for (auto _ : state) {
    const LoadProgress::Scope listening([&](int) { step(); });
    last = Clock::now();
    if (!handler.SaveFile(&t.buffer, path)) {
      state.SkipWithError("save failed");
      break;
    }
    step();
  }
  state.counters["longest_step_ms"] = longestStep;
}

void BM_SaveTranscriptAsRtf(benchmark::State& state) {
  saveAs<wxRichTextRTFHandler>(state, "rtf", transcript());
}
void BM_SaveTranscriptAsPlainText(benchmark::State& state) {
  saveAs<ZtRichTextPlainTextHandler>(state, "txt", transcript());
}
void BM_SaveTranscriptAsXml(benchmark::State& state) {
  saveAs<ZtRichTextXMLHandler>(state, "xml", transcript());
}
void BM_SaveTranscriptAsToolkitXml(benchmark::State& state) {
  saveAs<wxRichTextXMLHandler>(state, "xml", transcript());
}
void BM_SaveLongTranscriptAsXml(benchmark::State& state) {
  saveAs<ZtRichTextXMLHandler>(state, "xml", longTranscript());
}
void BM_SaveLongRtfTranscriptAsXml(benchmark::State& state) {
  saveAs<ZtRichTextXMLHandler>(state, "xml", longTranscriptFromRtf());
}
// The other writers on the 48-hour transcript as read back from the RTF writer's file.
void BM_SaveLongRtfTranscriptAsRtf(benchmark::State& state) {
  saveAs<wxRichTextRTFHandler>(state, "rtf", longTranscriptFromRtf());
}
void BM_SaveLongRtfTranscriptAsPlainText(benchmark::State& state) {
  saveAs<ZtRichTextPlainTextHandler>(state, "txt", longTranscriptFromRtf());
}
void BM_SaveLongRtfTranscriptAsSubRip(benchmark::State& state) {
  saveAs<wxRichTextSRTHandler>(state, "srt", longTranscriptFromRtf());
}
}  // namespace

BENCHMARK(BM_SaveTranscriptAsRtf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveTranscriptAsPlainText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveTranscriptAsXml)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveTranscriptAsToolkitXml)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveLongTranscriptAsXml)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveLongRtfTranscriptAsXml)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveLongRtfTranscriptAsRtf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveLongRtfTranscriptAsPlainText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveLongRtfTranscriptAsSubRip)->Unit(benchmark::kMillisecond);
