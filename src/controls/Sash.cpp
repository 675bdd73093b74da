/*
 * Paints a divider as a flat area with a small grip in the middle. The grip is built once from the
 * grey table and shared by all sashes, and the empty erase handler leaves the whole surface to the
 * buffered paint.
 */
#include "controls/Sash.h"

#include <wx/dcbuffer.h>
#include <wx/image.h>

wxBEGIN_EVENT_TABLE(Sash, wxPanel)
    EVT_PAINT(Sash::onPaint)
    EVT_ERASE_BACKGROUND(Sash::onErase)
wxEND_EVENT_TABLE()

namespace {

// Grey levels of the grip, row by row; negative entries stand for (56,57,56).
const int kGrip[Sash::GRIP_SIZE][Sash::GRIP_SIZE] = {
    {69, 58, 52, 52, 58, 69},
    {58, 53, -1, -1, 53, 60},
    {55, 58, 60, 60, 58, 55},
    {58, 62, 65, 65, 62, 58},
    {63, 62, 65, 65, 62, 63},
    {69, 65, 63, 63, 65, 69},
};

// The controls' transparent colour; no pixel of the grip uses it.
const wxColour kMask(255, 0, 204);

}  // namespace

Sash::Sash(wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER,
              wxASCII_STR(wxPanelNameStr))
{
    SetBackgroundColour(parent->GetBackgroundColour());
}

Sash::~Sash() = default;

const wxBitmap& Sash::gripBitmap()
{
    // Built on first use, when the toolkit is already running, and never deleted, so no bitmap is
    // destroyed after the toolkit has shut down.
    static const wxBitmap* bitmap = [] {
        wxImage image(GRIP_SIZE, GRIP_SIZE);
        for (int y = 0; y < GRIP_SIZE; ++y)
            for (int x = 0; x < GRIP_SIZE; ++x) {
                // Row 0, column 0 holds 69 and gives (69,69,69); row 1, column 2 is negative and
                // gives (56,57,56).
                const int g = kGrip[y][x];
                if (g < 0)
                    image.SetRGB(x, y, 56, 57, 56);
                else
                    image.SetRGB(x, y, g, g, g);
            }
        image.SetMaskColour(kMask.Red(), kMask.Green(), kMask.Blue());
        return new wxBitmap(image);
    }();
    return *bitmap;
}

void Sash::onPaint(wxPaintEvent&)
{
    wxBufferedPaintDC dc(this);
    paint(dc, GetClientSize());
}

void Sash::onErase(wxEraseEvent&) {}

void Sash::paint(wxDC& dc, const wxSize& size)
{
    const wxColour background = GetBackgroundColour();
    dc.SetBrush(wxBrush(background));
    dc.SetPen(wxPen(background, 1));
    dc.DrawRectangle(0, 0, size.x, size.y);
    // Whole-number halves centre the grip: a width of 9 gives 4 - 3 = 1. A sash narrower than the
    // grip gives a negative offset, and the edges are cut off.
    dc.DrawBitmap(gripBitmap(), size.x / 2 - GRIP_SIZE / 2, size.y / 2 - GRIP_SIZE / 2, true);
}
