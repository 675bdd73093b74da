/*
 * Draws both pictures with plain shapes into 24-bit bitmaps through a memory DC; hovering changes
 * a single ink colour in each.
 */
#include "editor/AutoTextIcons.h"

#include <wx/dcmemory.h>

namespace {
const wxColour MASK(255, 0, 204);
const wxColour DARK_GREY(71, 71, 71);
const wxColour HOVER_GREY(144, 144, 144);
const wxColour ORANGE(247, 107, 50);
const wxColour WHITE(255, 255, 255);
}  // namespace

wxBitmap* AutoTextIcons::menuButton(bool hovered) {
  auto* bitmap = new wxBitmap(28, 15, 24);
  {
    wxMemoryDC dc(*bitmap);
    dc.SetPen(wxPen(DARK_GREY));
    dc.SetBrush(wxBrush(DARK_GREY));
    dc.DrawRectangle(0, 0, 28, 15);
    // The triangle on the left, pointing down.
    dc.SetPen(wxPen(WHITE));
    dc.SetBrush(wxBrush(WHITE));
    const wxPoint triangle[] = {wxPoint(4, 5), wxPoint(12, 5), wxPoint(8, 9)};
    dc.DrawPolygon(3, triangle);
    // Three bars on the right.
    const wxColour bars = hovered ? HOVER_GREY : WHITE;
    dc.SetPen(wxPen(bars));
    dc.SetBrush(wxBrush(bars));
    // Tops at y = 3, 7 and 11, two pixels high, which leaves two pixels between the bars.
    for (int i = 0; i < 3; ++i) dc.DrawRectangle(15, 3 + 4 * i, 10, 2);
    dc.SelectObject(wxNullBitmap);
  }
  return bitmap;
}

wxBitmap AutoTextIcons::bin(bool hovered) {
  wxBitmap bitmap(16, 21, 24);
  {
    wxMemoryDC dc(bitmap);
    dc.SetPen(wxPen(MASK));
    dc.SetBrush(wxBrush(MASK));
    dc.DrawRectangle(0, 0, 16, 21);
    const wxColour ink = hovered ? ORANGE : WHITE;
    dc.SetPen(wxPen(ink));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    // Handle, lid, body and three ribs.
    dc.DrawRectangle(6, 3, 4, 2);
    dc.DrawLine(2, 5, 14, 5);
    dc.DrawRectangle(3, 7, 10, 11);
    // Ribs at x = 5, 8 and 11, inside the body that spans x = 3 to 12.
    for (int x = 5; x <= 11; x += 3) dc.DrawLine(x, 9, x, 16);
    // The bitmap has to leave the DC before wxMask reads it below.
    dc.SelectObject(wxNullBitmap);
  }
  // Pixels that still have the magenta become transparent; the bitmap owns the mask.
  bitmap.SetMask(new wxMask(bitmap, MASK));
  return bitmap;
}
