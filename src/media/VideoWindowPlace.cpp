/*
 * Converts a window rectangle to and from comma-separated text and checks it for minimum size and
 * for visibility on the given screens.
 */
#include "media/VideoWindowPlace.h"

#include <wx/tokenzr.h>

namespace VideoWindowPlace {

bool isUsableSize(const wxSize& size) {
  return size.x >= MIN_WIDTH && size.y >= MIN_HEIGHT;
}

wxString toText(const wxRect& place) {
  return wxString::Format("%d,%d,%d,%d", place.x, place.y, place.width, place.height);
}

std::optional<wxRect> fromText(const wxString& text) {
  // Empty fields are kept, so "1,2,,4" fails on its empty part and "1,2,3,4," on its count of
  // five.
  const wxArrayString parts = wxStringTokenize(text, ",", wxTOKEN_RET_EMPTY_ALL);
  if (parts.size() != 4) return std::nullopt;
  long values[4];
  for (size_t i = 0; i < 4; ++i) {
    // The bounds also keep each long within int for the rectangle.
    const wxString part = parts[i].Strip(wxString::both);
    if (part.empty() || !part.ToLong(&values[i]) || values[i] < -100000 || values[i] > 100000)
      return std::nullopt;
  }
  const wxRect place(values[0], values[1], values[2], values[3]);
  if (!isUsableSize(place.GetSize())) return std::nullopt;
  return place;
}

bool isOnAScreen(const wxRect& place, const std::vector<wxRect>& screens) {
  for (const wxRect& screen : screens) {
    const wxRect shared = place.Intersect(screen);
    // One screen alone must show enough in both directions; parts on several screens are not added
    // up.
    if (shared.width >= MIN_VISIBLE && shared.height >= MIN_VISIBLE) return true;
  }
  return false;
}

}  // namespace VideoWindowPlace
