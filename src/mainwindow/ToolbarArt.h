// The pictures of the main window's tool bar and its window icons, drawn into images at
// run time from simple shapes (no picture files to ship or find). Normal pictures are
// drawn on the panel colour (71,71,71), except the search button's; highlight and
// disabled pictures have a transparent background. The caller owns what it gets.
#pragma once

#include <memory>
#include <wx/bitmap.h>
#include <wx/iconbndl.h>

namespace ToolbarArt {

enum class Picture {
  OpenTranscript,
  OpenMedia,
  Save,
  Synchro,
  Undo,
  Redo,
  SideBar,
  Search,
  ZoomIn,
  ZoomOut,
};

enum class Variant { Normal, Highlight, Disabled };

// 20 x 23 for the wide buttons, 16 x 16 for search and the text zoom buttons.
wxSize pictureSize(Picture picture);
std::unique_ptr<wxBitmap> make(Picture picture, Variant variant);
// The 3 x 19 separator between groups: a grey middle column on the panel colour.
wxBitmap separator();
// The window icons: 16, 32, 48, 64, 128 and 256 pixels square, in this order.
wxIconBundle windowIcons();

}  // namespace ToolbarArt
