// A small shaped popup offering the 24 preset colours as swatches in 3 rows of 8 below an
// arrow tip that points up at the control that opened it. A click on a swatch selects its
// colour and closes the popup with the OK result; a click outside cancels. The popup posts
// no event of its own: owners (the formatting bar's colour button, the speaker rows)
// select the current colour, place and show it, and read getSelectedClr when it hides.
// It never takes the keyboard focus. Created hidden by its owner, reused.
#pragma once

#include "dialogs/ZtShapedDialog.h"

#include <wx/colour.h>
#include <wx/gdicmn.h>

class ColourDlg : public ZtShapedDialog {
public:
    static constexpr int ID = 103;
    static constexpr int ROWS = 3;
    static constexpr int COLUMNS = 8;
    static constexpr int SWATCH_SIZE = 23;
    static constexpr int SWATCH_STEP = 28;
    // The size both owners create it with; the swatches fit it exactly.
    static wxSize defaultSize() { return wxSize(229, 94); }

    ColourDlg(wxWindow* parent, wxPoint point, wxSize size);
    ~ColourDlg() override;

    // Selects the first swatch equal to the colour; -1 (none) for any other colour.
    void setSelectedClr(wxColour colour);
    // The selected swatch's colour, or wxNullColour.
    wxColour getSelectedClr() const;
    int getSelection() const { return selection; }
    wxRect createColorRect();
    // Puts the arrow tip (the horizontal centre) at p.x and the top at p.y.
    void SetPosition(const wxPoint& p) override;
    using ZtDialog::SetPosition;

    // Swatch and selection-frame rectangles in window coordinates.
    wxRect swatchRect(int row, int column) const;
    wxRect frameRect(int row, int column) const;

    void onPaint(wxPaintEvent& event) override;
    void drawBG(wxDC& dc) override;
    // Paints background, swatches and frames into `dc` (what the paint handler shows).
    void draw(wxDC& dc);
    // Raises without asking for the keyboard focus.
    void Raise() override;

    void onErase(wxEraseEvent& event);
    void onClick(wxMouseEvent& event);
    void onMotion(wxMouseEvent& event);

private:
    wxRect colorRect;
    int selection = -1;
    wxColour selectionFrameClr;
    wxColour hoverFrameClr;

    wxDECLARE_EVENT_TABLE();
};
