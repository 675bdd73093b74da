// The small icons drawn for the option pages and the side bar (information button,
// close button). Drawn in code at first use; magenta (255, 0, 204) is the mask colour
// and no drawn pixel uses it. Free functions; the caller owns the returned bitmaps.
#pragma once

#include <wx/bitmap.h>
#include <wx/colour.h>

namespace OptionIcons {
// 14 x 14: a disc with a lower-case i, corners in the page background (116, 116, 116).
wxBitmap infoIcon(bool highlight);
// 16 x 16: a white diagonal cross from (3, 3) to (12, 12) on the given background.
wxBitmap closeIcon(const wxColour& background);
}  // namespace OptionIcons
