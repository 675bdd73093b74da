// The stored text forms of fonts, colours and hotkeys, as the preference stores keep them:
// fonts as "face:size:bold:underlined:italic" (a leading "!" marks a font setting that is
// switched off), colours as "r,g,b", hotkeys as "CTRL+SHIFT+347" (shown with key names).
// Free functions without state; they create toolkit objects, so call them on the
// user-interface thread.
#pragma once

#include <string>
#include <vector>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/string.h>

// "Sans:12:1:0:0" for a 12-point bold upright Sans font; a null font gives "!".
wxString fontToText(wxFont font);
// The null font for a text beginning with "!"; otherwise a font of the stored face, size
// and flags (a flag counts only when it is exactly 1). Fields a malformed text lacks read
// as size 12 and flags 0.
wxFont textToFont(const wxString& text);

// "255,0,204".
wxString colourToText(wxColour colour);
// An opaque colour; each component is taken modulo 256, missing components read as 0.
wxColour textToColour(const wxString& text);

// The leading decimal number of a stored value (an optional sign, then digits), saturated
// to the int range; 0 when the text does not start with one.
int textToInt(const wxString& text);

// The lines of text (split at CR and LF) that are not empty.
std::vector<std::string> splitNonEmptyLines(const std::string& text);

// A translated label with one "%d" for a number ("%%" for a percent sign). The text comes
// from a translation table, so it is never used as a format string: a stray "%s" in a
// translation stays as written.
wxString numberedLabel(const wxString& text, int number);
