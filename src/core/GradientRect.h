// A drawing helper: a rounded rectangle filled with a two-colour linear gradient, drawn
// without a border and leaving the pixels outside the rounded shape untouched. Pixels of
// the key colour (255,0,204) serve as transparency while it is composed, as in the icons.
// Call on the user-interface thread.
#pragma once

#include <wx/colour.h>
#include <wx/dc.h>
#include <wx/gdicmn.h>

// Draws at rect's position and size; nothing when the width or height is below 1. The inside
// follows the style of dc's current brush (a transparent brush leaves only the outline).
void drawGradiendRoundedRect(wxDC& dc, wxRect rect, int radius, const wxColour& startColour,
                             const wxColour& endColour, wxDirection direction);
