// The two small pictures of the autotext page, drawn in code: the preset menu button and
// the bin of the remove popup. Free functions; the caller owns the returned bitmaps.
#pragma once

#include <wx/bitmap.h>

namespace AutoTextIcons {
// 28 x 15: a downward triangle beside three bars, white on dark grey (71, 71, 71); the
// bars grey (144, 144, 144) when hovered.
wxBitmap* menuButton(bool hovered);
// 16 x 21: a waste-bin outline, white, or orange (247, 107, 50) when hovered, on magenta
// (255, 0, 204), which is masked out so that the page shows through.
wxBitmap bin(bool hovered);
}  // namespace AutoTextIcons
