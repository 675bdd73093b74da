// Saving the generated 3-hour transcript (five speakers, a memo, ~2,700 time stamps)
// through the toolkit's save by file name, as the editor and the autosave do: the RTF
// writer (goal: under 0.5 s) and the plain-text writer (goal: under 0.1 s), each with
// its safe write to a temporary file, flush and rename.
#include "support/BenchInputs.h"

#include "app/AppGlobals.h"
#include "app/PreferenceManager.h"
#include "documents/RichTextRTFHandler.h"
#include "documents/SpeakerManager.h"
#include "documents/TranscriptMemo.h"
#include "documents/ZtRichTextPlainTextHandler.h"

#include <benchmark/benchmark.h>
#include <fstream>
#include <sstream>

namespace {
struct Transcript {
  wxRichTextBuffer buffer;
  wxRichTextBuffer memo;
  bool ready = false;
};

wxRichTextAttr basicStyle() {
  wxRichTextAttr attr;
  attr.SetFontFaceName("Liberation Serif");
  attr.SetFontSize(12);
  attr.SetFontWeight(wxFONTWEIGHT_NORMAL);
  attr.SetFontStyle(wxFONTSTYLE_NORMAL);
  attr.SetFontUnderlined(false);
  attr.SetTextColour(*wxBLACK);
  return attr;
}

// Speaker names in bold at the start of their paragraphs, the rest in the basic style.
void build(Transcript& t) {
  mainPrefs = new PreferenceManager(wxFileName());
  mainPrefs->ChangePref("TIMESTAMP_FORMAT", "#HH:MM:SS-m#");
  mainPrefs->ChangePref("SAVE_WITH_TIMESTAMPS", "1");
  mainPrefs->ChangePref("PAGE_FORMAT", "A4");

  std::ifstream in(zt::bench::threeHourTranscript(), std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  const wxString text = wxString::FromUTF8(content.str().c_str());

  t.buffer.Clear();
  t.buffer.SetBasicStyle(basicStyle());
  wxRichTextAttr bold;
  bold.SetFontWeight(wxFONTWEIGHT_BOLD);
  wxRichTextAttr plain;
  SpeakerManager* speakers = SpeakerManager::getInstance();
  int colour = 0;
  for (const wxString& line : wxSplit(text, '\n', '\0')) {
    if (line.IsEmpty()) continue;
    auto* paragraph = new wxRichTextParagraph(&t.buffer);
    t.buffer.AppendChild(paragraph);
    int colon = line.Find(':');
    if (colon > 0 && colon < 30) {
      const wxString name = line.Left(colon);
      bool known = false;
      for (Speaker* s : speakers->getKnownSpeakers()) known = known || s->getName() == name.utf8_str().data();
      if (!known) {
        wxRichTextAttr style = basicStyle();
        colour += 40;
        speakers->createSpeaker(name.utf8_str().data(), colour, 100, 200 - colour, style);
      }
      paragraph->AppendChild(new wxRichTextPlainText(line.Left(colon + 2), paragraph, &bold));
      paragraph->AppendChild(new wxRichTextPlainText(line.Mid(colon + 2), paragraph, &plain));
    } else {
      paragraph->AppendChild(new wxRichTextPlainText(line, paragraph, &plain));
    }
  }
  t.buffer.UpdateRanges();

  t.memo.Clear();
  t.memo.SetBasicStyle(basicStyle());
  t.memo.AddParagraphs("Interview of the research project, recorded #00:00:00-0#.\n"
                       "Transcribed with five speakers; names changed.\nCheck the end.");
  TranscriptMemo::setBuffer(&t.memo);
  t.ready = true;
}

Transcript& transcript() {
  static Transcript t;
  if (!t.ready) build(t);
  return t;
}

template <class Handler>
void saveAs(benchmark::State& state, const char* extension) {
  Transcript& t = transcript();
  if (zt::bench::threeHourTranscript().empty()) {
    state.SkipWithError("the transcript generator did not run");
    return;
  }
  Handler handler;
  const wxString path = wxString::FromUTF8(zt::bench::benchTempDir().c_str()) + "/saved." + extension;
  for (auto _ : state) {
    if (!handler.SaveFile(&t.buffer, path)) {
      state.SkipWithError("save failed");
      break;
    }
  }
}

void BM_SaveTranscriptAsRtf(benchmark::State& state) { saveAs<wxRichTextRTFHandler>(state, "rtf"); }
void BM_SaveTranscriptAsPlainText(benchmark::State& state) {
  saveAs<ZtRichTextPlainTextHandler>(state, "txt");
}
}  // namespace

BENCHMARK(BM_SaveTranscriptAsRtf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveTranscriptAsPlainText)->Unit(benchmark::kMillisecond);
