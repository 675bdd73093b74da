// The pictures of the media control strip's buttons, drawn in code; pixels of the key
// colour (255,0,204) are masked out. The caller owns each bitmap returned.
#pragma once

#include <wx/bitmap.h>

namespace mediabuttons {

enum class Shade { Normal, Highlight, Disabled };

wxBitmap* zoomIn(Shade shade);   // 16 x 16: a ring with a plus sign
wxBitmap* zoomOut(Shade shade);  // 16 x 16: a ring with a minus sign
wxBitmap* rewind(bool highlight);   // 20 x 16: two triangles pointing left
wxBitmap* forward(bool highlight);  // 20 x 16: two triangles pointing right
// 40 x 65: the top 18 rows masked out, below a play triangle or two pause bars.
wxBitmap* playPause(bool pause);

}  // namespace mediabuttons
