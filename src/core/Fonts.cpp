/*
 * Builds the shared fonts in two steps: most start with their family's default face, then the
 * first installed candidate face is put on the sans-serif ones. Until initFonts has run the static
 * objects are empty, invalid fonts, so nothing may draw with them earlier. With no candidate
 * installed, the default faces stay.
 */
#include "core/Fonts.h"

#include <wx/fontenum.h>

wxFont Fonts::STANDARD_FONT;
wxFont Fonts::STANDARD_FONT_BOLD;
wxFont Fonts::LARGE_FONT;
wxFont Fonts::LARGE_FONT_BOLD;
wxFont Fonts::BUTTON_FONT;
wxFont Fonts::HUGE_FONT;
wxFont Fonts::DIALOG_TEXT_FONT;
wxFont Fonts::STANDARD_MONO_FONT;
wxFont Fonts::SPEAKER_STANDARD_FONT;

namespace {

wxFont makeFont(int points, wxFontFamily family, wxFontWeight weight, const wxString& face)
{
    return wxFont(points, family, wxFONTSTYLE_NORMAL, weight, false, face,
                  wxFONTENCODING_DEFAULT);
}

}  // namespace

wxString Fonts::chooseFace(const wxArrayString& candidates)
{
    for (const wxString& face : candidates) {
        if (wxFontEnumerator::IsValidFacename(face))
            return face;
    }
    return wxString();
}

void Fonts::initFonts()
{
    LARGE_FONT = makeFont(12, wxFONTFAMILY_SWISS, wxFONTWEIGHT_NORMAL, wxString());
    LARGE_FONT_BOLD = makeFont(12, wxFONTFAMILY_SWISS, wxFONTWEIGHT_BOLD, wxString());
    BUTTON_FONT = makeFont(9, wxFONTFAMILY_SWISS, wxFONTWEIGHT_NORMAL, wxString());
    HUGE_FONT = makeFont(14, wxFONTFAMILY_SWISS, wxFONTWEIGHT_NORMAL, wxString());
    DIALOG_TEXT_FONT = makeFont(9, wxFONTFAMILY_SWISS, wxFONTWEIGHT_NORMAL, wxString());
    STANDARD_MONO_FONT = makeFont(12, wxFONTFAMILY_TELETYPE, wxFONTWEIGHT_NORMAL, wxString());

    // The order is the preference: with both installed, the first one added wins.
    wxArrayString candidates;
    candidates.Add("Nimbus Sans L");
    candidates.Add("Nimbus Sans");
    const wxString face = chooseFace(candidates);

    STANDARD_FONT = makeFont(9, wxFONTFAMILY_SWISS, wxFONTWEIGHT_NORMAL, face);
    STANDARD_FONT_BOLD = makeFont(9, wxFONTFAMILY_SWISS, wxFONTWEIGHT_BOLD, face);

    // This has to come before the copy below, or the speaker font would miss the chosen face.
    // DIALOG_TEXT_FONT and STANDARD_MONO_FONT are not in the list and keep their family's default.
    if (!face.empty()) {
        for (wxFont* font : {&STANDARD_FONT, &STANDARD_FONT_BOLD, &LARGE_FONT, &LARGE_FONT_BOLD,
                             &BUTTON_FONT, &HUGE_FONT})
            font->SetFaceName(face);
    }

    // A copy, not a reference: speakers change their own font without touching LARGE_FONT.
    SPEAKER_STANDARD_FONT = LARGE_FONT;
}
