// The benchmark transcripts as the editor holds them: one paragraph per line of the
// generated text, each speaker's name (with ": ") in bold at the start of the paragraph
// and entered in the speaker list, the rest in the basic style, plus a short memo.
// Shared by the load and save benchmarks; the caller sets the preferences first.
#pragma once

#include <string>
#include <wx/richtext/richtextbuffer.h>

namespace zt::bench {

// Makes `mainPrefs` (in memory) when there is none, with the settings the RTF writer and
// reader of the benchmarks use: the default stamp format, stamps saved, A4, no fixed page
// width, "Liberation Serif" 12 pt.
void useTranscriptPreferences();

// "Liberation Serif", 12 pt, black, every font property set.
wxRichTextAttr transcriptBasicStyle();

// Fills buffer with the transcript and memo with the memo, which becomes the transcript
// memo. buffer stays empty when the transcript could not be generated.
void buildThreeHourTranscript(wxRichTextBuffer& buffer, wxRichTextBuffer& memo);

// The same from the generated text at `textPath` (a transcript of any length).
void buildTranscript(wxRichTextBuffer& buffer, wxRichTextBuffer& memo, const std::string& textPath);

}  // namespace zt::bench
