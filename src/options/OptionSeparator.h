// The thin painted panel between two option pages of the side bar: a one-pixel line in
// (71, 71, 71) across it, 6 pixels in from both ends, on the parent's background. Shown and
// hidden by its owner (the side bar, or the foot-switch page for its own).
#pragma once

#include <wx/dc.h>
#include <wx/panel.h>

class OptionSeparator : public wxPanel {
 public:
  static const wxColour LINE_COLOUR;

  explicit OptionSeparator(wxWindow* parent);

  // Paints the separator at its current size onto any device context.
  void draw(wxDC& dc);

 private:
  void onPaint(wxPaintEvent& event);
  void onErase(wxEraseEvent& event);

  wxDECLARE_EVENT_TABLE();
};
