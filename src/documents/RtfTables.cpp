#include "documents/RtfTables.h"

namespace RtfTables {

int fontNumberFor(fontMap& fonts, const wxString& face) {
  // Writers keep the numbers dense; a table filled by a reader may have gaps, so the
  // lowest matching number wins and a new entry takes the first number really free.
  int found = -1;
  for (const auto& entry : fonts)
    if (entry.second == face && (found < 0 || entry.first < found)) found = entry.first;
  if (found >= 0) return found;
  int number = static_cast<int>(fonts.size());
  while (fonts.count(number)) ++number;
  fonts[number] = face;
  return number;
}

bool sameColour(const wxColour& a, const wxColour& b) {
  if (!a.IsOk() || !b.IsOk()) return a.IsOk() == b.IsOk();
  return a.Red() == b.Red() && a.Green() == b.Green() && a.Blue() == b.Blue() &&
         a.Alpha() == b.Alpha();
}

int colourIndexFor(std::vector<wxColour>& colours, const wxColour& colour) {
  for (std::size_t i = 0; i < colours.size(); ++i)
    if (sameColour(colours[i], colour)) return static_cast<int>(i);
  colours.push_back(colour);
  return static_cast<int>(colours.size()) - 1;
}

}  // namespace RtfTables
