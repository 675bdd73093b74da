#include "options/OptionIcons.h"

#include <cmath>

#include <wx/image.h>

namespace {
const wxColour MASK(255, 0, 204);

wxBitmap withMask(wxImage& image) {
  image.SetMaskColour(MASK.Red(), MASK.Green(), MASK.Blue());
  // The mask colour marks transparent pixels only; icons that paint every pixel are
  // never hidden by it.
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

wxBitmap OptionIcons::fontIcon() {
  const wxColour paper(255, 255, 255);
  const wxColour ink(90, 90, 90);
  wxImage image(26, 29);
  for (int y = 0; y < 29; ++y) {
    for (int x = 0; x < 26; ++x) {
      double cover = 0.0;
      if (y >= 7 && y <= 19) {
        // The two legs of the A meet at (13, 7) and stand 6 pixels either side at y = 19.
        const double half = (y - 7) * 6.0 / 12.0;
        const double d = std::min(std::abs(x + 0.5 - (13.0 - half)), std::abs(x + 0.5 - (13.0 + half)));
        cover = std::max(0.0, std::min(1.0, 1.3 - d));
        if (y == 15 && std::abs(x + 0.5 - 13.0) <= half) cover = 1.0;
      }
      if (y == 22 && x >= 6 && x <= 19) cover = 1.0;
      image.SetRGB(x, y, mix(paper.Red(), ink.Red(), cover), mix(paper.Green(), ink.Green(), cover),
                   mix(paper.Blue(), ink.Blue(), cover));
    }
  }
  return withMask(image);
}

wxBitmap OptionIcons::removeIcon(bool hovered) {
  const wxColour glyph = hovered ? wxColour(247, 107, 50) : wxColour(255, 255, 255);
  wxImage image(16, 21);
  for (int y = 0; y < 21; ++y) {
    for (int x = 0; x < 16; ++x) {
      double cover = 0.0;
      // A cross of 9 x 9 pixels centred in the picture.
      const int cx = x - 3, cy = y - 6;
      if (cx >= 0 && cx <= 9 && cy >= 0 && cy <= 9) {
        const double d = std::min(std::abs(cx - cy), std::abs(cx + cy - 9)) / std::sqrt(2.0);
        cover = std::max(0.0, std::min(1.0, 1.3 - d));
      }
      // Uncovered pixels are the mask colour, so the page shows through.
      if (cover <= 0.0)
        image.SetRGB(x, y, MASK.Red(), MASK.Green(), MASK.Blue());
      else
        image.SetRGB(x, y, glyph.Red(), glyph.Green(), glyph.Blue());
    }
  }
  return withMask(image);
}
