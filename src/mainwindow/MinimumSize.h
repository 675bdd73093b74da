// The main window's size rules without windows: its minimum size and the splitter's left
// minimum with and without the static page width, and the size a new window starts with
// when the stored one is unusable. MainFrame applies them.
#pragma once

#include <wx/gdicmn.h>

namespace MinimumSize {

// The smallest window without the static page width.
constexpr int BASE_WIDTH = 1024;
constexpr int BASE_HEIGHT = 720;
// The smallest left side of the main splitter (tool bar, side bar, transcript, strip).
constexpr int LEFT_MIN = 710;
// What the left side needs beside the transcript's page (side bar and margins), and what
// the window needs beside the left side (memo column and edge).
constexpr int LEFT_EXTRA = 378;
constexpr int RIGHT_EXTRA = 323;
// Larger sizes are no sizes an X server can give a window.
constexpr int LARGEST = 32767;

struct Result {
  wxSize window;
  int splitterLeft;
};

// With the static page width the transcript's page decides: left = max(page + 378, 710),
// window = (left + 323) x 720. Without it 1024 x 720 and 710. A page width below 0 counts
// as 0; one so wide that the window would pass the largest size is capped there.
Result compute(bool staticPageWidth, int editorMinWidth);

// The size a new window is created with from the stored width and height: each that is
// not a size at all (0 or less, or beyond what X allows) becomes the minimum.
wxSize startSize(const wxSize& stored);

}  // namespace MinimumSize
