// The 3-hour benchmark transcript loaded into a transcript panel as a user opens it: built,
// saved as RTF (stamps kept) into the benchmark's temporary folder and loaded from there.
// For the editor benchmarks that link bench/documents/GeneratedTranscript.cpp.
// NEED_TRANSCRIPT_PANEL skips a benchmark whose panel could not be made.
#pragma once

#include "EditorBenchApp.h"
#include "GeneratedTranscript.h"

#include "core/AppGlobals.h"
#include "core/PreferenceManager.h"
#include "documents/RichTextRTFHandler.h"
#include "editor/TextPanel.h"
#include "support/BenchInputs.h"

#include <functional>

namespace zt::bench {

using TranscriptChange = std::function<void(wxRichTextBuffer&)>;

// The built transcript saved as RTF (stamps kept) into the benchmark's temporary folder
// under `fileName`; its path, empty when it could not be made or saved. `prepare`, when
// given, changes the built transcript before it is saved (a benchmark's own variant).
inline wxString saveThreeHourTranscript(const char* fileName,
                                        const TranscriptChange& prepare = {}) {
  wxRichTextBuffer buffer;
  static wxRichTextBuffer memo;  // stays the transcript memo of every load
  buildThreeHourTranscript(buffer, memo);
  if (buffer.GetChildCount() == 0) return wxString();
  if (prepare) prepare(buffer);
  const wxString rtfPath = wxString::FromUTF8(benchTempDir() + "/" + fileName);
  auto* writer = wxDynamicCast(wxRichTextBuffer::FindHandler("RTF"), wxRichTextRTFHandler);
  if (!writer || !writer->SaveFile(&buffer, rtfPath)) return wxString();
  return rtfPath;
}

// False when the transcript could not be made, saved or loaded.
inline bool loadThreeHourTranscript(TextPanel* panel, const char* fileName,
                                    const TranscriptChange& prepare = {}) {
  const wxString rtfPath = saveThreeHourTranscript(fileName, prepare);
  if (rtfPath.empty() || !panel->loadTranscript(rtfPath)) return false;
  panel->LayoutContent();
  return true;
}

// A benchmark program's one panel with the transcript loaded.
struct TranscriptPanelSetup {
  TextPanel* panel = nullptr;
  bool ok = false;
};

// Made at the first call of the program: starts the toolkit, lets `configure` set the
// preferences, shows the panel and loads the transcript as `fileName`.
inline TranscriptPanelSetup& transcriptPanelOnce(const char* programName, const char* fileName,
                                                 const std::function<void()>& configure,
                                                 const TranscriptChange& prepare = {}) {
  static TranscriptPanelSetup data;
  static bool tried = false;
  if (tried) return data;
  tried = true;
  if (!startEditorBenchApp(programName)) return data;
  configure();
  data.panel = showTranscriptPanel();
  data.ok = loadThreeHourTranscript(data.panel, fileName, prepare);
  return data;
}

}  // namespace zt::bench

#define NEED_TRANSCRIPT_PANEL(data, setupCall)                              \
  zt::bench::TranscriptPanelSetup& data = setupCall;                        \
  if (!data.ok) {                                                           \
    state.SkipWithError("no display, or the transcript could not be made"); \
    return;                                                                 \
  }
