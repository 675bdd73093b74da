// The font and colour tables of one RTF transcript, shared by the RTF writer, the RTF
// reader and the speaker listing: font numbers and colour numbers are positions in
// these tables, given densely from 0 in the order of first use while writing.
#pragma once

#include <unordered_map>
#include <vector>
#include <wx/colour.h>
#include <wx/string.h>

// Font number to face name. Looking up a missing number adds it with an empty name.
using fontMap = std::unordered_map<int, wxString>;

namespace RtfTables {

// The number of the face in fonts, exact comparison; a face not yet listed is entered
// under the next free number.
int fontNumberFor(fontMap& fonts, const wxString& face);

// Colour identity for the table: two unset colours are equal, an unset colour differs
// from every set one, set colours compare by their components.
bool sameColour(const wxColour& a, const wxColour& b);

// The position of the colour in colours, appended when it is not yet listed.
int colourIndexFor(std::vector<wxColour>& colours, const wxColour& colour);

}  // namespace RtfTables
