// The 3-hour benchmark transcript as the editor holds it: one paragraph per line of the
// generated text, each speaker's name (with ": ") in bold at the start of the paragraph
// and entered in the speaker list, the rest in the basic style, plus a short memo.
// Shared by the load and save benchmarks; the caller sets the preferences first.
#pragma once

#include <wx/richtext/richtextbuffer.h>

namespace zt::bench {

// "Liberation Serif", 12 pt, black, every font property set.
wxRichTextAttr transcriptBasicStyle();

// Fills buffer with the transcript and memo with the memo, which becomes the transcript
// memo. buffer stays empty when the transcript could not be generated.
void buildThreeHourTranscript(wxRichTextBuffer& buffer, wxRichTextBuffer& memo);

}  // namespace zt::bench
