// The program's shared font set. The application fills it once at start-up (after the
// toolkit is up, before preference stores and windows exist); every control, dialog and
// editor copies these fonts instead of choosing its own. Nobody changes them afterwards.
#pragma once

#include <wx/font.h>
#include <wx/arrstr.h>
#include <wx/string.h>

class Fonts {
public:
    // Builds all shared fonts from the installed faces. Reads no preference; calling it
    // again rebuilds them the same way.
    static void initFonts();

    // The face the sans-serif fonts use: the first installed candidate, or "" (the
    // toolkit's default sans face). Exposed for the candidate list test seam.
    static wxString chooseFace(const wxArrayString& candidates);

    static wxFont STANDARD_FONT;          // 9 pt, sans, normal
    static wxFont STANDARD_FONT_BOLD;     // 9 pt, sans, bold
    static wxFont LARGE_FONT;             // 12 pt, sans, normal
    static wxFont LARGE_FONT_BOLD;        // 12 pt, sans, bold
    static wxFont BUTTON_FONT;            // 9 pt, sans, normal
    static wxFont HUGE_FONT;              // 14 pt, sans, normal
    static wxFont DIALOG_TEXT_FONT;       // 9 pt, sans, the family's default face
    static wxFont STANDARD_MONO_FONT;     // 12 pt, fixed pitch, the family's default face
    static wxFont SPEAKER_STANDARD_FONT;  // copy of LARGE_FONT
};
