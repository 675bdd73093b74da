/*
 * Paints the media window's button icons in memory instead of loading them. The magnifier and
 * spool helpers each serve a pair of icons, and playPause draws its own; every icon leaves through
 * finish, which makes the key colour transparent. Each call returns a new bitmap on the heap and
 * keeps no pointer to it, so the caller has to manage its lifetime.
 */
#include "media/MediaButtonBitmaps.h"

#include "core/ImageDB.h"

#include <wx/dcmemory.h>
#include <wx/image.h>

namespace mediabuttons {
namespace {
const wxColour kKey(ImageDB::MASK_RED, ImageDB::MASK_GREEN, ImageDB::MASK_BLUE);
const wxColour kGlyph(250, 250, 250);

// The mask is set by way of a wxImage: pixels that have exactly the key colour become transparent,
// the rest stay opaque.
wxBitmap* finish(wxBitmap& bitmap) {
  wxImage image = bitmap.ConvertToImage();
  image.SetMaskColour(kKey.Red(), kKey.Green(), kKey.Blue());
  return new wxBitmap(image);
}

wxBitmap* magnifier(Shade shade, bool plus) {
  const wxColour ground = shade == Shade::Normal      ? wxColour(71, 71, 71)
                          : shade == Shade::Highlight ? wxColour(128, 128, 128)
                                                      : wxColour(190, 190, 190);
  wxBitmap bitmap(16, 16, 24);
  {
    // The inner block ends the DC's life before finish reads the bitmap, which must no longer be
    // selected into a DC by then.
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(kKey));
    dc.Clear();
    dc.SetPen(wxPen(ground));
    dc.SetBrush(wxBrush(ground));
    dc.DrawRectangle(0, 0, 16, 16);
    dc.SetPen(wxPen(kGlyph, 2));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawCircle(8, 8, 6);
    dc.DrawLine(5, 8, 12, 8);
    // Both icons share the circle and the horizontal stroke; the upright one turns the minus into
    // a plus.
    if (plus) dc.DrawLine(8, 5, 8, 12);
  }
  return finish(bitmap);
}

wxBitmap* spool(bool highlight, bool left) {
  const wxColour ground = highlight ? wxColour(49, 49, 49) : wxColour(30, 29, 29);
  wxBitmap bitmap(20, 16, 24);
  {
    wxMemoryDC dc(bitmap);
    dc.SetPen(wxPen(ground));
    dc.SetBrush(wxBrush(ground));
    dc.DrawRectangle(0, 0, 20, 16);
    dc.SetPen(wxPen(kGlyph));
    dc.SetBrush(wxBrush(kGlyph));
    for (int i = 0; i < 2; ++i) {
      // The triangles are 7 wide and touch: the first spans x 3 to 10, the second 10 to 17, which
      // leaves a margin of 3 on either side of the 20.
      const int x0 = 3 + i * 7;
      wxPoint points[3];
      if (left) {
        points[0] = wxPoint(x0, 8);
        points[1] = wxPoint(x0 + 7, 3);
        points[2] = wxPoint(x0 + 7, 13);
      } else {
        points[0] = wxPoint(x0, 3);
        points[1] = wxPoint(x0, 13);
        points[2] = wxPoint(x0 + 7, 8);
      }
      dc.DrawPolygon(3, points);
    }
  }
  return finish(bitmap);
}
}  // namespace

wxBitmap* zoomIn(Shade shade) { return magnifier(shade, true); }
wxBitmap* zoomOut(Shade shade) { return magnifier(shade, false); }
wxBitmap* rewind(bool highlight) { return spool(highlight, true); }
wxBitmap* forward(bool highlight) { return spool(highlight, false); }

wxBitmap* playPause(bool pause) {
  wxBitmap bitmap(40, 65, 24);
  {
    wxMemoryDC dc(bitmap);
    dc.SetPen(wxPen(kKey));
    dc.SetBrush(wxBrush(kKey));
    // The top 18 rows get the key colour and end up transparent; the ground fills the other 47 of
    // the 65.
    dc.DrawRectangle(0, 0, 40, 18);
    const wxColour ground(30, 29, 29);
    dc.SetPen(wxPen(ground));
    dc.SetBrush(wxBrush(ground));
    dc.DrawRectangle(0, 18, 40, 47);
    dc.SetPen(wxPen(*wxWHITE));
    dc.SetBrush(wxBrush(*wxWHITE));
    if (pause) {
      dc.DrawRectangle(12, 30, 6, 22);
      dc.DrawRectangle(23, 30, 6, 22);
    } else {
      // The tip's y of 41 is midway between 29 and 53, so the triangle is symmetrical.
      wxPoint points[3] = {wxPoint(13, 29), wxPoint(13, 53), wxPoint(30, 41)};
      dc.DrawPolygon(3, points);
    }
  }
  return finish(bitmap);
}

}  // namespace mediabuttons
