// The 3-hour benchmark transcript loaded into a transcript panel as a user opens it: built,
// saved as RTF (stamps kept) into the benchmark's temporary folder and loaded from there.
// For the editor benchmarks that link bench/documents/GeneratedTranscript.cpp.
#pragma once

#include "GeneratedTranscript.h"

#include "core/AppGlobals.h"
#include "core/PreferenceManager.h"
#include "documents/RichTextRTFHandler.h"
#include "editor/TextPanel.h"
#include "support/BenchInputs.h"

#include <functional>

namespace zt::bench {

// False when the transcript could not be made, saved or loaded. `prepare`, when given,
// changes the built transcript before it is saved (a benchmark's own variant).
inline bool loadThreeHourTranscript(
    TextPanel* panel, const char* fileName,
    const std::function<void(wxRichTextBuffer&)>& prepare = {}) {
  wxRichTextBuffer buffer;
  static wxRichTextBuffer memo;
  buildThreeHourTranscript(buffer, memo);
  if (buffer.GetChildCount() == 0) return false;
  if (prepare) prepare(buffer);
  const wxString rtfPath = wxString::FromUTF8(benchTempDir() + "/" + fileName);
  auto* writer = wxDynamicCast(wxRichTextBuffer::FindHandler("RTF"), wxRichTextRTFHandler);
  if (!writer || !writer->SaveFile(&buffer, rtfPath)) return false;
  if (!panel->loadTranscript(rtfPath)) return false;
  panel->LayoutContent();
  return true;
}

}  // namespace zt::bench
