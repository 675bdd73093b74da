// Reads what the X server shows on the screen (the root window's pixels), as a person sees
// it: the program's own drawing, whatever toolkit made it. Also finds the white area of a
// text field around a point, for tests that look at an editor's text without knowing the
// layout.
#pragma once

#include <cstdint>
#include <vector>

namespace zt::test {

struct ScreenRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool empty() const { return width <= 0 || height <= 0; }
};

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
};

// A rectangle of the screen; pixels outside it read as black.
class ScreenImage {
 public:
  ScreenImage() = default;
  ScreenImage(const ScreenRect& area, std::vector<Rgb> pixels)
      : area(area), pixels(std::move(pixels)) {}
  const ScreenRect& rect() const { return area; }
  // At screen coordinates.
  Rgb at(int x, int y) const;

 private:
  ScreenRect area;
  std::vector<Rgb> pixels;
};

class ScreenReader {
 public:
  ScreenReader();
  ~ScreenReader();
  ScreenReader(const ScreenReader&) = delete;
  ScreenReader& operator=(const ScreenReader&) = delete;

  // The rectangle as the screen shows it now (cut to the screen); empty without a display.
  ScreenImage grab(const ScreenRect& area);

 private:
  void* display = nullptr;
};

// The bounding box of the pure white pixels joined to the point inside the image (empty
// when the point is not white): the page of a text field, which its text does not split.
ScreenRect whiteAreaAround(const ScreenImage& image, int x, int y);

}  // namespace zt::test
