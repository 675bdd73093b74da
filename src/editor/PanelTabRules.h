// How many spaces stand for a tab in the transcript editor's fixed page width, where
// every line holds `charsPerLine` monospace characters: tab stops every 4 columns, and a
// tab near the end of a line fills only the rest of it. Columns count from the start of
// the line the tab stands in. Pure; any thread.
#pragma once

#include <vector>
#include <wx/string.h>

namespace PanelTabRules {

// Spaces for a tab written at `column` (0-based) of a line.
int spacesForTabAt(int column, int charsPerLine);

// Spaces the Tab key writes at the end of a visual line of `lineLength` characters.
int spacesForTabKey(int lineLength, int charsPerLine);

// One tab of a text and what replaces it: `position` counts characters in the text as it
// stands after every earlier replacement.
struct TabReplacement {
  long position;
  int spaces;
};

// The replacements, left to right, that turn every tab of the text into spaces.
// Lines end at LF or CR; a line longer than charsPerLine wraps, so the column is the
// distance from the line's start modulo charsPerLine.
std::vector<TabReplacement> planTabExpansion(const wxString& text, int charsPerLine);

}  // namespace PanelTabRules
