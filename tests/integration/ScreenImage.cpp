/*
 * Copies a part of the X root window into plain RGB values and finds the white region around a
 * point in such a copy. ScreenReader holds the display connection that grab reads through; the
 * resulting ScreenImage owns its pixels and needs no connection. All coordinates are the screen's,
 * so each lookup subtracts the area's origin.
 */
#include "ScreenImage.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <utility>

namespace zt::test {

namespace {
// The channel of a pixel value under the visual's mask (8 bits per channel on Xvfb's
// 24-bit screens).
uint8_t channel(unsigned long pixel, unsigned long mask) {
  // Without this return the loop below would never find a set bit.
  if (!mask) return 0;
  int shift = 0;
  while (!((mask >> shift) & 1)) ++shift;
  const unsigned long value = (pixel & mask) >> shift;
  const unsigned long max = mask >> shift;
  // Scales to 0-255 whatever the mask's width: with mask 0xF800 the shift is 11 and max 31, so 31
  // gives 255 and 15 gives 123.
  return static_cast<uint8_t>(value * 255 / max);
}

bool isWhite(const Rgb& c) { return c.r >= 250 && c.g >= 250 && c.b >= 250; }
}  // namespace

Rgb ScreenImage::at(int x, int y) const {
  const int col = x - area.x;
  const int row = y - area.y;
  if (col < 0 || row < 0 || col >= area.width || row >= area.height) return {};
  return pixels[static_cast<size_t>(row) * area.width + col];
}

ScreenReader::ScreenReader() : display(XOpenDisplay(nullptr)) {}

ScreenReader::~ScreenReader() {
  if (display) XCloseDisplay(static_cast<Display*>(display));
}

ScreenImage ScreenReader::grab(const ScreenRect& wanted) {
  auto* d = static_cast<Display*>(display);
  if (!d) return {};
  const int screen = DefaultScreen(d);
  ScreenRect area;
  area.x = std::max(0, wanted.x);
  area.y = std::max(0, wanted.y);
  // Right edge minus the clipped left: x = -10 with width 50 leaves 0 to 40, so width 40.
  area.width = std::min(wanted.x + wanted.width, DisplayWidth(d, screen)) - area.x;
  area.height = std::min(wanted.y + wanted.height, DisplayHeight(d, screen)) - area.y;
  if (area.empty()) return {};
  XImage* image = XGetImage(d, RootWindow(d, screen), area.x, area.y,
                            static_cast<unsigned>(area.width), static_cast<unsigned>(area.height),
                            AllPlanes, ZPixmap);
  if (!image) return {};
  std::vector<Rgb> pixels(static_cast<size_t>(area.width) * area.height);
  for (int row = 0; row < area.height; ++row)
    for (int col = 0; col < area.width; ++col) {
      const unsigned long p = XGetPixel(image, col, row);
      pixels[static_cast<size_t>(row) * area.width + col] = {
          channel(p, image->red_mask), channel(p, image->green_mask), channel(p, image->blue_mask)};
    }
  XDestroyImage(image);
  return ScreenImage(area, std::move(pixels));
}

ScreenRect whiteAreaAround(const ScreenImage& image, int x, int y) {
  const ScreenRect& area = image.rect();
  // Points outside the image read as black, so this also guarantees that the start has a valid
  // index in seen.
  if (!isWhite(image.at(x, y))) return {};
  std::vector<bool> seen(static_cast<size_t>(area.width) * area.height, false);
  auto index = [&](int px, int py) {
    return static_cast<size_t>(py - area.y) * area.width + (px - area.x);
  };
  int left = x, right = x, top = y, bottom = y;
  std::vector<std::pair<int, int>> todo{{x, y}};
  seen[index(x, y)] = true;
  while (!todo.empty()) {
    const auto [px, py] = todo.back();
    todo.pop_back();
    left = std::min(left, px);
    right = std::max(right, px);
    top = std::min(top, py);
    bottom = std::max(bottom, py);
    const std::pair<int, int> next[] = {{px + 1, py}, {px - 1, py}, {px, py + 1}, {px, py - 1}};
    for (const auto& [nx, ny] : next) {
      // Must precede index(), whose result is only valid inside the area.
      if (nx < area.x || ny < area.y || nx >= area.x + area.width || ny >= area.y + area.height)
        continue;
      if (seen[index(nx, ny)] || !isWhite(image.at(nx, ny))) continue;
      seen[index(nx, ny)] = true;
      todo.emplace_back(nx, ny);
    }
  }
  // Both edges are inclusive, hence the +1: a lone white pixel gives 1 x 1.
  return {left, top, right - left + 1, bottom - top + 1};
}

}  // namespace zt::test
