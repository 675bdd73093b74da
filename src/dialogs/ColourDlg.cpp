/*
 * Paints a grid of preset colours under an arrow tip and keeps the choice as one index, row *
 * COLUMNS + column, into PRESET_COLOURS. drawBG paints the arrow and body, draw adds the swatches
 * and frames on top, and onPaint shows the result. Painting and hit testing both use swatchRect,
 * so what is clicked is what is seen. All vertical positions hang on colorRect, which must be set
 * before anything is drawn.
 */
#include "dialogs/ColourDlg.h"

#include "core/PreferenceKeys.h"
#include "controls/PopupFocus.h"

#include <wx/dcbuffer.h>

wxBEGIN_EVENT_TABLE(ColourDlg, ZtShapedDialog)
    EVT_ERASE_BACKGROUND(ColourDlg::onErase)
    EVT_LEFT_UP(ColourDlg::onClick)
    EVT_MOTION(ColourDlg::onMotion)
wxEND_EVENT_TABLE()

namespace {
const int ARROW_HEIGHT = 5;
// Three rows with a margin of 5 above and below: 5 + 2 * 28 + 23 + 5 = 89. With the arrow's 5 this
// gives the default height of 94.
const int BODY_HEIGHT = 89;
}  // namespace

ColourDlg::ColourDlg(wxWindow* parent, wxPoint point, wxSize size)
    : ZtShapedDialog(parent, point, size),
      selectionFrameClr(165, 165, 165),
      hoverFrameClr(165, 165, 165)
{
    // Before the native window exists: its creation renews the shape from drawBG.
    colorRect = wxRect(0, ARROW_HEIGHT, GetSize().x, BODY_HEIGHT);
    PopupFocus::makeNonFocusing(this);
    PopupFocus::keepFocusOnPress(this);
    SetId(ID);
    SetBackgroundColour(wxColour(255, 255, 255));
    // The point names the arrow tip, so half the width is taken off: for width 229 and x 500 the
    // left edge is at 386.
    ZtDialog::SetPosition(wxPoint(point.x - GetSize().x / 2, point.y));
    disableMoveable();
    disableAutoCloseOnMousemove();
    enableAutoCloseOnMouseclick(true);
    setAutoCloseOnParentMoveOrResize(true);
    Hide();
    colorRect = createColorRect();
}

ColourDlg::~ColourDlg() = default;

wxRect ColourDlg::createColorRect()
{
    return wxRect(0, ARROW_HEIGHT, GetSize().x, BODY_HEIGHT);
}

void ColourDlg::setSelectedClr(wxColour colour)
{
    // Cleared first, so that an invalid colour or one outside the presets leaves nothing selected.
    selection = -1;
    if (!colour.IsOk())
        return;
    for (int i = 0; i < ROWS * COLUMNS; ++i) {
        if (PRESET_COLOURS[i] == colour) {
            selection = i;
            return;
        }
    }
}

wxColour ColourDlg::getSelectedClr() const
{
    if (selection >= 0 && selection < ROWS * COLUMNS)
        return PRESET_COLOURS[selection];
    return wxNullColour;
}

void ColourDlg::SetPosition(const wxPoint& p)
{
    ZtDialog::SetPosition(wxPoint(p.x - GetSize().x / 2, p.y));
}

wxRect ColourDlg::swatchRect(int row, int column) const
{
    // Row 1, column 2 starts at x = 5 + 56 = 61 and, with the body at y 5, at y = 5 + 5 + 28 = 38.
    return wxRect(5 + SWATCH_STEP * column, colorRect.y + 5 + SWATCH_STEP * row, SWATCH_SIZE,
                  SWATCH_SIZE);
}

wxRect ColourDlg::frameRect(int row, int column) const
{
    // Two pixels outside the swatch on each side, 27 in all; the step of 28 leaves one pixel
    // between neighbouring frames.
    return wxRect(3 + SWATCH_STEP * column, colorRect.y + 3 + SWATCH_STEP * row, SWATCH_SIZE + 4,
                  SWATCH_SIZE + 4);
}

void ColourDlg::Raise()
{
    PopupFocus::raise(this);
}

// Left empty because the buffered paint covers the background itself; erasing first would flicker.
void ColourDlg::onErase(wxEraseEvent&)
{
}

void ColourDlg::onClick(wxMouseEvent& event)
{
    const wxPoint position = event.GetPosition();
    bool hit = false;
    for (int row = 0; row < ROWS && !hit; ++row) {
        for (int column = 0; column < COLUMNS && !hit; ++column) {
            if (swatchRect(row, column).Contains(position)) {
                selection = row * COLUMNS + column;
                hit = true;
            }
        }
    }
    // Reached for a click between swatches too; the selection then keeps its earlier value.
    onOk();
    event.Skip();
}

void ColourDlg::onMotion(wxMouseEvent&)
{
    // The hovered swatch is not stored: draw asks for the mouse position, so a repaint is all that
    // a move needs.
    if (hoverFrameClr.IsOk())
        Refresh(true);
}

void ColourDlg::drawBG(wxDC& dc)
{
    const wxColour background = GetBackgroundColour();
    dc.SetBrush(wxBrush(background, wxBRUSHSTYLE_SOLID));
    dc.SetPen(wxPen(border ? borderClr : background, 1, wxPENSTYLE_SOLID));
    const wxPoint tip[] = {wxPoint(0, 0), wxPoint(-5, colorRect.y), wxPoint(5, colorRect.y)};
    dc.DrawPolygon(3, tip, colorRect.width / 2, 0, wxODDEVEN_RULE);

    // Painted after the arrow, so that the body covers the outline along the arrow's base.
    dc.SetPen(wxPen(background, 1, wxPENSTYLE_SOLID));
    dc.DrawRectangle(colorRect);

    if (border) {
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.SetPen(wxPen(borderClr, 1, wxPENSTYLE_SOLID));
        const int x = colorRect.x;
        const int y = colorRect.y;
        const int w = colorRect.width;
        const int h = colorRect.height;
        const int m = w / 2;
        dc.DrawLine(x, y, x, y + h - 1);
        dc.DrawLine(x, y + h - 1, x + w - 1, y + h - 1);
        dc.DrawLine(x + w - 1, y, x + w - 1, y + h - 1);
        // The top edge is drawn in two pieces to leave the arrow open towards the body: at width
        // 229, m is 114 and the gap lies between 110 and 120.
        dc.DrawLine(x, y, m - 4, y);
        dc.DrawLine(m + 6, y, x + w - 1, y);
    }
}

void ColourDlg::draw(wxDC& dc)
{
    drawBG(dc);
    const wxPoint pointer = wxGetMousePosition() - GetScreenPosition();
    for (int row = 0; row < ROWS; ++row) {
        for (int column = 0; column < COLUMNS; ++column) {
            const int index = row * COLUMNS + column;
            const wxColour& colour = PRESET_COLOURS[index];
            dc.SetBrush(wxBrush(colour, wxBRUSHSTYLE_SOLID));
            dc.SetPen(wxPen(colour, 1, wxPENSTYLE_SOLID));
            const wxRect swatch = swatchRect(row, column);
            dc.DrawRectangle(swatch);
            wxColour frame;
            // Hover is tested first and so wins over selection on the same swatch.
            if (hoverFrameClr.IsOk() && swatch.Contains(pointer))
                frame = hoverFrameClr;
            else if (selectionFrameClr.IsOk() && index == selection)
                frame = selectionFrameClr;
            if (frame.IsOk()) {
                // The frame is drawn over the finished swatch, which a solid brush would paint
                // out.
                dc.SetBrush(*wxTRANSPARENT_BRUSH);
                dc.SetPen(wxPen(frame, 1, wxPENSTYLE_SOLID));
                dc.DrawRectangle(frameRect(row, column));
            }
        }
    }
}

void ColourDlg::onPaint(wxPaintEvent&)
{
    wxBufferedPaintDC dc(this);
    draw(dc);
}
