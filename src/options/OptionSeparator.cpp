/*
 * Paints the whole panel itself: onPaint hands a buffered context to draw, which fills the
 * background and then adds the line.
 */
#include "options/OptionSeparator.h"

#include <wx/dcbuffer.h>

const wxColour OptionSeparator::LINE_COLOUR(71, 71, 71);

wxBEGIN_EVENT_TABLE(OptionSeparator, wxPanel)
  EVT_PAINT(OptionSeparator::onPaint)
  EVT_ERASE_BACKGROUND(OptionSeparator::onErase)
wxEND_EVENT_TABLE()

OptionSeparator::OptionSeparator(wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxSize(-1, 12), wxTAB_TRAVERSAL | wxNO_BORDER) {
  // Buffered painting over the whole area: the toolkit must not erase first.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  SetBackgroundColour(parent->GetBackgroundColour());
}

void OptionSeparator::onPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  draw(dc);
}

void OptionSeparator::draw(wxDC& dc) {
  const wxSize size = GetSize();
  // DrawRectangle also outlines with the pen, so the pen needs the background colour too.
  dc.SetPen(wxPen(GetBackgroundColour(), 1, wxPENSTYLE_SOLID));
  dc.SetBrush(wxBrush(GetBackgroundColour(), wxBRUSHSTYLE_SOLID));
  dc.DrawRectangle(0, 0, size.x, size.y);
  dc.SetPen(wxPen(LINE_COLOUR, 1, wxPENSTYLE_SOLID));
  // At a size of 300 x 12 the line runs at y = 6 from x = 6 to 293, because DrawLine leaves out
  // its end point.
  dc.DrawLine(6, size.y / 2, size.x - 6, size.y / 2);
}

void OptionSeparator::onErase(wxEraseEvent&) {}
