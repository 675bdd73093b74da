/*
 * Draws every picture pixel by pixel into a wxImage and converts the finished image to a bitmap or
 * icon. make picks size, background and ink, then drawPicture composes the shape from Canvas calls
 * whose coordinates are tied to the sizes in pictureSize. Canvas shapes go through set, which
 * clips, and end in put, which does not. Nothing is cached, so each call draws anew.
 */
#include "mainwindow/ToolbarArt.h"

#include <algorithm>
#include <cstdlib>
#include <wx/image.h>

namespace ToolbarArt {
namespace {

const wxColour PANEL(71, 71, 71);
const wxColour NORMAL_INK(255, 255, 255);
const wxColour HIGHLIGHT_INK(144, 144, 144);
const wxColour DISABLED_INK(110, 110, 110);
const wxColour ICON_ORANGE(255, 114, 1);

// A tiny canvas over a wxImage with alpha. It writes the image's buffers directly: the
// window icons alone are some 90,000 pixels, drawn while the window is being built.
class Canvas {
 public:
  // The image is created without clearing its pixels, so both branches below have to fill all of
  // them. The alpha plane must exist before GetAlpha is asked for it. The raw pointers belong to
  // the image, so it must not be replaced or resized while the canvas is in use.
  Canvas(int w, int h, const wxColour* background) : image(w, h, false), width(w), height(h) {
    image.InitAlpha();
    rgb = image.GetData();
    alpha = image.GetAlpha();
    if (background) {
      for (int i = 0; i < w * h; ++i) put(i, *background);
    } else {
      std::fill(rgb, rgb + 3 * w * h, 0);
      std::fill(alpha, alpha + w * h, 0);
    }
  }
  void set(int x, int y, const wxColour& c) {
    // The only bounds check between the shapes and the buffers: put writes wherever its index
    // points.
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    put(y * width + x, c);
  }
  // Both corners are included, so rect(1, 0, 1, 18) is one column of 19 pixels. A reversed range
  // draws nothing.
  void rect(int x0, int y0, int x1, int y1, const wxColour& c) {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) set(x, y, c);
  }
  void frame(int x0, int y0, int x1, int y1, const wxColour& c) {
    rect(x0, y0, x1, y0, c);
    rect(x0, y1, x1, y1, c);
    rect(x0, y0, x0, y1, c);
    rect(x1, y0, x1, y1, c);
  }
  // Bresenham's algorithm in whole numbers, with both end points drawn. err tracks how far the
  // pixels stray from the true line, and e2 is taken once so that both tests see the same value.
  // Both may hold in one pass: from (10, 10) to (14, 14) err starts at 0 and each pass moves x and
  // y by one.
  void line(int x0, int y0, int x1, int y1, const wxColour& c) {
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
      set(x0, y0, c);
      if (x0 == x1 && y0 == y1) break;
      const int e2 = 2 * err;
      if (e2 >= dy) { err += dy; x0 += sx; }
      if (e2 <= dx) { err += dx; y0 += sy; }
    }
  }
  // The pixels whose centres lie within the ring, compared as squared distances.
  void ring(double cx, double cy, double r, double thickness, const wxColour& c) {
    const double outer = r * r;
    // Held at 0 because squaring a negative radius would open a hole again. The search lens has r
    // 5.5 and thickness 1.6, so it keeps squared distances from 15.21 to 30.25.
    const double innerRadius = std::max(0.0, r - thickness);
    const double inner = innerRadius * innerRadius;
    for (int y = 0; y < height; ++y) {
      // The half moves from the pixel's corner to its centre, so a ring around 6.5 is centred on
      // pixel 6.
      const double dy = y + 0.5 - cy;
      for (int x = 0; x < width; ++x) {
        const double dx = x + 0.5 - cx;
        const double squared = dx * dx + dy * dy;
        if (squared <= outer && squared >= inner) set(x, y, c);
      }
    }
  }
  // A thickness equal to the radius leaves an inner radius of 0, which fills the ring.
  void disc(double cx, double cy, double r, const wxColour& c) { ring(cx, cy, r, r, c); }
  // A filled triangle pointing left (dir -1) or right (dir 1) with its tip at (x, cy).
  void arrowHead(int x, int cy, int depth, int dir, const wxColour& c) {
    // Each column is one pixel taller at both ends than the one before. With x 2, cy 11, depth 6
    // and dir -1 the tip is at x 2 and the last column, x 7, runs from y 6 to 16.
    for (int i = 0; i < depth; ++i) rect(x - dir * i, cy - i, x - dir * i, cy + i, c);
  }
  wxImage image;

 private:
  void put(int pixel, const wxColour& c) {
    rgb[3 * pixel] = c.Red();
    rgb[3 * pixel + 1] = c.Green();
    rgb[3 * pixel + 2] = c.Blue();
    alpha[pixel] = 255;
  }
  int width, height;
  unsigned char* rgb;
  unsigned char* alpha;
};

// The coordinates are fixed for 20 x 23 or 16 x 16 pixels, so a change in pictureSize needs new
// numbers here; parts outside the canvas would be clipped silently.
void drawPicture(Canvas& c, Picture picture, const wxColour& ink) {
  switch (picture) {
    case Picture::SideBar:
      c.rect(0, 5, 19, 6, ink);
      c.rect(0, 11, 19, 12, ink);
      c.rect(0, 17, 19, 18, ink);
      break;
    case Picture::OpenTranscript:  // a page with lines
      c.frame(3, 2, 16, 20, ink);
      for (int y = 6; y <= 16; y += 3) c.rect(6, y, 13, y, ink);
      break;
    case Picture::OpenMedia:  // a play triangle in a frame
      c.frame(1, 4, 18, 18, ink);
      // Six columns shrink from 11 pixels at x 7 (y 6 to 16) to a single one at x 12, which makes
      // the triangle point right.
      for (int i = 0; i < 6; ++i) c.rect(7 + i, 6 + i, 7 + i, 16 - i, ink);
      break;
    case Picture::Save:  // a floppy disk
      c.frame(2, 3, 17, 19, ink);
      c.rect(5, 3, 14, 8, ink);
      c.frame(5, 12, 14, 19, ink);
      break;
    case Picture::Synchro:  // a circle with a centre mark: the caret follows the media
      c.ring(10, 11.5, 8, 2, ink);
      c.disc(10, 11.5, 2.5, ink);
      break;
    case Picture::Undo:
      c.arrowHead(2, 11, 6, -1, ink);
      c.rect(7, 10, 15, 11, ink);
      c.rect(14, 10, 15, 17, ink);
      break;
    case Picture::Redo:
      // The exact mirror of Undo in a picture 20 wide, each x becoming 19 - x: the tip moves from
      // 2 to 17. Change both together.
      c.arrowHead(17, 11, 6, 1, ink);
      c.rect(4, 10, 12, 11, ink);
      c.rect(4, 10, 5, 17, ink);
      break;
    case Picture::Search:
      c.ring(6.5, 6.5, 5.5, 1.6, ink);
      // Three diagonals one pixel apart make the lens's handle thicker than a single line.
      c.line(10, 10, 14, 14, ink);
      c.line(11, 10, 15, 14, ink);
      c.line(10, 11, 14, 15, ink);
      break;
    case Picture::ZoomIn:
      c.rect(3, 7, 12, 8, ink);
      c.rect(7, 3, 8, 12, ink);
      break;
    case Picture::ZoomOut:
      // The same bar as in ZoomIn, so the two buttons line up.
      c.rect(3, 7, 12, 8, ink);
      break;
  }
}

}  // namespace

wxSize pictureSize(Picture picture) {
  switch (picture) {
    case Picture::Search:
    case Picture::ZoomIn:
    case Picture::ZoomOut:
      return wxSize(16, 16);
    // A new picture gets the wide size unless it is listed above.
    default:
      return wxSize(20, 23);
  }
}

std::unique_ptr<wxBitmap> make(Picture picture, Variant variant) {
  const wxSize size = pictureSize(picture);
  // Every other combination gets a null background, which makes the canvas start fully
  // transparent.
  const bool opaque = variant == Variant::Normal && picture != Picture::Search;
  Canvas canvas(size.x, size.y, opaque ? &PANEL : nullptr);
  const wxColour& ink = variant == Variant::Normal      ? NORMAL_INK
                        : variant == Variant::Highlight ? HIGHLIGHT_INK
                                                        : DISABLED_INK;
  drawPicture(canvas, picture, ink);
  return std::make_unique<wxBitmap>(canvas.image);
}

wxBitmap separator() {
  // The canvas starts filled with the panel colour, so only the middle column is left to draw.
  Canvas canvas(3, 19, &PANEL);
  canvas.rect(1, 0, 1, 18, wxColour(127, 127, 127));
  return wxBitmap(canvas.image);
}

wxIconBundle windowIcons() {
  wxIconBundle bundle;
  for (int size : {16, 32, 48, 64, 128, 256}) {
    Canvas canvas(size, size, nullptr);
    const double r = size / 2.0;
    // Centre and radius are both half the size, so the disc just touches the four edges.
    canvas.disc(r, r, r, ICON_ORANGE);
    // A white "Z" across the disc.
    const int m = size / 4, w = std::max(1, size / 10);
    // Each pass thickens the two bars inwards by a row and the diagonal by a pixel to either side.
    // At 16 pixels m is 4 and w is 1, which gives bars at y 4 and 11. At 256 they are 64 and 25,
    // with bars at y 64 to 88 and 167 to 191.
    for (int t = 0; t < w; ++t) {
      canvas.rect(m, m + t, size - m - 1, m + t, NORMAL_INK);
      canvas.rect(m, size - m - 1 - t, size - m - 1, size - m - 1 - t, NORMAL_INK);
      canvas.line(size - m - 1 - t, m, m - t, size - m - 1, NORMAL_INK);
      canvas.line(size - m - 1 + t, m, m + t, size - m - 1, NORMAL_INK);
    }
    wxIcon icon;
    icon.CopyFromBitmap(wxBitmap(canvas.image));
    bundle.AddIcon(icon);
  }
  return bundle;
}

}  // namespace ToolbarArt
