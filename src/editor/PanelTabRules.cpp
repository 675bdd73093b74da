/*
 * Works out tab widths by column arithmetic; planTabExpansion walks the text once and asks
 * spacesForTabAt about each tab's column in the already expanded text.
 */
#include "editor/PanelTabRules.h"

namespace PanelTabRules {

int spacesForTabAt(int column, int charsPerLine) {
  if (charsPerLine <= 0) return 4 - column % 4;
  const int c = column % charsPerLine;
  // With 60 characters a line, column 56 gives 4 spaces, and column 58 only the 2 that are left.
  if (c + 3 < charsPerLine) return 4 - c % 4;
  return charsPerLine - c;
}

int spacesForTabKey(int lineLength, int charsPerLine) {
  // A full line has no rest to fill, so the tab takes a whole stop.
  if (lineLength == charsPerLine) return 4;
  if (charsPerLine > lineLength + 3) return 4 - lineLength % 4;
  const int rest = charsPerLine - lineLength;
  return rest > 0 ? rest : 0;
}

std::vector<TabReplacement> planTabExpansion(const wxString& text, int charsPerLine) {
  std::vector<TabReplacement> plan;
  long shift = 0;      // characters added by the replacements so far
  long lineStart = 0;  // in the expanded text
  long index = 0;      // in the original text
  for (wxString::const_iterator it = text.begin(); it != text.end(); ++it, ++index) {
    const wxUniChar c = *it;
    if (c == '\n' || c == '\r') {
      lineStart = index + shift + 1;
    } else if (c == '\t') {
      const long position = index + shift;
      // For "a", tab, "b", tab at width 60, the second tab has index 3 but position 5, and takes 3
      // spaces.
      const int spaces = spacesForTabAt(static_cast<int>(position - lineStart), charsPerLine);
      plan.push_back({position, spaces});
      shift += spaces - 1;
    }
  }
  return plan;
}

}  // namespace PanelTabRules
