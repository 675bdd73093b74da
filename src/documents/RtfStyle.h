// The character-formatting control words (\f, \fs, \cf, \b, \i, \ul, \ulnone), applied
// to a style. Shared by the RTF reader and by the speaker listing, which stores each
// speaker's style as such words. The settings they depend on are read once by the
// caller, not per word.
#pragma once

#include "documents/RtfTables.h"
#include "documents/RtfTokenizer.h"

#include <vector>
#include <wx/colour.h>
#include <wx/richtext/richtextbuffer.h>

struct RtfStyleSettings {
  // Fixed page width: every face and size reads as the fixed-pitch font's.
  bool fixedPageWidth = false;
  wxString monoFace;
  int monoPointSize = 12;
  // Points added to every size read: the editor's zoom (0 for the memo and the speakers).
  int sizeOffset = 0;
};

namespace RtfStyle {

// Sizes above this many points (as the stored font settings allow) read as the default.
constexpr long LARGEST_POINT_SIZE = 10000;

// Applies one formatting word to style; false when the token is none of them.
// minHalfPoints is lowered to each size read when it is negative or larger.
bool apply(wxRichTextAttr& style, const RtfToken& token, const RtfStyleSettings& settings,
           const fontMap& fonts, const std::vector<wxColour>& colours, int& minHalfPoints);

// The same for words written as text ("fs24", "b0"; no backslash), one after another.
bool applyWord(wxRichTextAttr& style, const std::string& word, const RtfStyleSettings& settings,
               const fontMap& fonts, const std::vector<wxColour>& colours, int& minHalfPoints);

// The settings of the program now: fixed page width and the mono font from the shared
// fonts and mainPrefs, with the given zoom.
RtfStyleSettings programSettings(int sizeOffset);

}  // namespace RtfStyle
