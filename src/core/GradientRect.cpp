#include "core/GradientRect.h"

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/pen.h>

namespace {

// GTK 3 draws through cairo with anti-aliasing, which would blend the shape's white into
// the key colour along the curve and leave neither colour there; the shape must be crisp.
void drawCrisp(wxDC& dc) {
  if (wxGraphicsContext* gc = dc.GetGraphicsContext()) gc->SetAntialiasMode(wxANTIALIAS_NONE);
}

}  // namespace

void drawGradiendRoundedRect(wxDC& dc, wxRect rect, int radius, const wxColour& startColour,
                             const wxColour& endColour, wxDirection direction) {
  const int width = rect.width;
  const int height = rect.height;
  if (width < 1 || height < 1) return;
  const wxColour key(255, 0, 204);

  // The shape: key colour everywhere, the rounded rectangle in white, then white masked out.
  wxBitmap shape(width, height, 32);
  {
    wxMemoryDC shapeDc(shape);
    drawCrisp(shapeDc);
    shapeDc.SetPen(wxPen(key, 1, wxPENSTYLE_SOLID));
    shapeDc.SetBrush(wxBrush(key, wxBRUSHSTYLE_SOLID));
    shapeDc.DrawRectangle(0, 0, width, height);

    wxBrush inside = dc.GetBrush().IsOk() ? dc.GetBrush() : *wxWHITE_BRUSH;
    inside.SetColour(*wxWHITE);
    shapeDc.SetPen(wxPen(*wxWHITE, 1, wxPENSTYLE_SOLID));
    shapeDc.SetBrush(inside);
    shapeDc.DrawRoundedRectangle(0, 0, width, height, radius);
  }
  wxImage shapeImage = shape.ConvertToImage();
  shapeImage.ClearAlpha();
  shapeImage.SetMaskColour(255, 255, 255);
  const wxBitmap maskedShape(shapeImage);

  // The gradient with the shape's corners laid over it in key colour.
  wxBitmap gradient(width, height, 32);
  {
    wxMemoryDC gradientDc(gradient);
    drawCrisp(gradientDc);
    gradientDc.GradientFillLinear(wxRect(0, 0, width, height), startColour, endColour, direction);
    gradientDc.DrawBitmap(maskedShape, 0, 0, true);
  }
  wxImage result = gradient.ConvertToImage();
  result.ClearAlpha();
  result.SetMaskColour(key.Red(), key.Green(), key.Blue());
  dc.DrawBitmap(wxBitmap(result), rect.x, rect.y, true);
}
