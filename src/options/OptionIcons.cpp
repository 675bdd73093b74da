#include "options/OptionIcons.h"

#include <cmath>

#include <wx/image.h>

namespace {
const wxColour MASK(255, 0, 204);

wxBitmap withMask(wxImage& image) {
  image.SetMaskColour(MASK.Red(), MASK.Green(), MASK.Blue());
  // The mask colour marks transparent pixels only; the icons paint every pixel, so the
  // mask never hides any of them.
  return wxBitmap(image);
}

unsigned char mix(int a, int b, double t) {
  return static_cast<unsigned char>(std::lround(a + (b - a) * t));
}
}  // namespace

wxBitmap OptionIcons::infoIcon(bool highlight) {
  const wxColour page(116, 116, 116);
  const wxColour disc = highlight ? wxColour(255, 255, 255) : wxColour(162, 162, 162);
  const wxColour letter = highlight ? wxColour(120, 120, 120) : wxColour(116, 116, 116);
  wxImage image(14, 14);
  for (int y = 0; y < 14; ++y) {
    for (int x = 0; x < 14; ++x) {
      const double dx = x + 0.5 - 7.0, dy = y + 0.5 - 7.0;
      const double d = std::sqrt(dx * dx + dy * dy);
      // Coverage of the disc's rim, shading it into the page colour.
      const double cover = std::max(0.0, std::min(1.0, 6.8 - d));
      wxColour c(mix(page.Red(), disc.Red(), cover), mix(page.Green(), disc.Green(), cover),
                 mix(page.Blue(), disc.Blue(), cover));
      const bool dot = (x == 6 || x == 7) && (y == 3 || y == 4);
      const bool stem = (x == 6 || x == 7) && y >= 6 && y <= 10;
      if (dot || stem) c = letter;
      image.SetRGB(x, y, c.Red(), c.Green(), c.Blue());
    }
  }
  return withMask(image);
}

wxBitmap OptionIcons::closeIcon(const wxColour& background) {
  wxImage image(16, 16);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      double cover = 0.0;
      if (x >= 3 && x <= 12 && y >= 3 && y <= 12) {
        // Distance to the nearer diagonal, faded over one pixel for the anti-aliasing.
        const double d = std::min(std::abs(x - y), std::abs(x + y - 15)) / std::sqrt(2.0);
        cover = std::max(0.0, std::min(1.0, 1.2 - d));
      }
      image.SetRGB(x, y, mix(background.Red(), 255, cover), mix(background.Green(), 255, cover),
                   mix(background.Blue(), 255, cover));
    }
  }
  return withMask(image);
}
