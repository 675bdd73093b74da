// The small icons drawn for the option pages and the side bar (information button,
// close button, the speaker rows' font button and the speaker page's remove item). Drawn
// in code at first use; magenta (255, 0, 204) is the mask colour: only the remove icon
// leaves pixels in it, to let the page show through. Free functions; the caller owns the
// returned bitmaps.
#pragma once

#include <wx/bitmap.h>
#include <wx/colour.h>

namespace OptionIcons {
// 14 x 14: a disc with a lower-case i, corners in the page background (116, 116, 116).
wxBitmap infoIcon(bool highlight);
// 16 x 16: a white diagonal cross from (3, 3) to (12, 12) on the given background.
wxBitmap closeIcon(const wxColour& background);
// 26 x 29: a letter A with a line under it, dark grey on white (the speaker rows' font
// button).
wxBitmap fontIcon();
// 16 x 21: a cross on the page background, white, or orange (247, 107, 50) when hovered
// (the speaker page's remove item).
wxBitmap removeIcon(bool hovered);
}  // namespace OptionIcons
