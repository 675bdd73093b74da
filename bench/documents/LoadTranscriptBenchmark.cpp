// Loading the generated 3-hour transcript (five speakers, bold names, a memo, ~2,700 time
// stamps, non-ASCII text) as the RTF writer writes it, through the RTF handler's load into
// a fresh buffer, as the editor opens a transcript (goal: under 0.5 s); and a court decision
// as a word processor writes it, with a picture stored as "\binN" bytes.
#include "GeneratedDecision.h"
#include "GeneratedTranscript.h"

#include "core/UserQuestions.h"
#include "documents/RichTextRTFHandler.h"

#include <benchmark/benchmark.h>
#include <wx/init.h>
#include <wx/mstream.h>

namespace {
// No display here: any question is answered "no" without a dialog.
class SilentQuestions : public UserQuestions {
 public:
  int askYesNo(wxWindow*, const wxString&) override { return MESSAGE_ID_NO; }
  int notify(wxWindow*, const wxString&) override { return MESSAGE_ID_OK; }
};

struct Input {
  std::string rtf;
  wxRichTextBuffer memo;
  bool ready = false;
};

// The generated transcript, written once by the RTF writer.
void build(Input& input) {
  static wxInitializer toolkit;
  static SilentQuestions silent;
  UserQuestions::install(&silent);
  zt::bench::useTranscriptPreferences();

  wxRichTextBuffer buffer;
  zt::bench::buildThreeHourTranscript(buffer, input.memo);

  wxRichTextRTFHandler writer;
  wxMemoryOutputStream out;
  if (writer.SaveFile(&buffer, out)) {
    input.rtf.resize(out.GetSize());
    out.CopyTo(input.rtf.data(), input.rtf.size());
  }
  input.ready = true;
}

Input& input() {
  static Input data;
  if (!data.ready) build(data);
  return data;
}

// Loads the RTF bytes into a fresh buffer per iteration, as the editor opens a file.
void measureLoads(benchmark::State& state, const std::string& rtf) {
  wxRichTextRTFHandler handler;
  size_t paragraphs = 0;
  for (auto _ : state) {
    wxRichTextBuffer buffer;
    wxMemoryInputStream stream(rtf.data(), rtf.size());
    if (!handler.LoadFile(&buffer, stream)) {
      state.SkipWithError("load failed");
      break;
    }
    paragraphs = buffer.GetChildCount();
  }
  state.counters["paragraphs"] = static_cast<double>(paragraphs);
  state.counters["bytes"] = static_cast<double>(rtf.size());
}

void BM_LoadTranscriptFromRtf(benchmark::State& state) {
  Input& data = input();
  if (data.rtf.empty()) {
    state.SkipWithError("the transcript could not be generated or written");
    return;
  }
  measureLoads(state, data.rtf);
}

void BM_LoadDecisionWithBinaryPicture(benchmark::State& state) {
  input();  // the toolkit and the preferences
  measureLoads(state, zt::bench::wordProcessorDecisionRtf());
}
}  // namespace

BENCHMARK(BM_LoadTranscriptFromRtf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadDecisionWithBinaryPicture)->Unit(benchmark::kMillisecond);
