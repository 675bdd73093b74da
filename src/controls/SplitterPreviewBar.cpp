/*
 * Positions a popup and paints it in two shades, with showAt called for each new place and the
 * paint handler redrawing the whole surface through a buffer.
 */
#include "controls/SplitterPreviewBar.h"

#include "core/PreferenceKeys.h"
#include "controls/GuiUtils.h"

#include <wx/dcbuffer.h>

wxBEGIN_EVENT_TABLE(SplitterPreviewBar, wxPopupWindow)
    EVT_PAINT(SplitterPreviewBar::onPaint)
    EVT_ERASE_BACKGROUND(SplitterPreviewBar::onErase)
wxEND_EVENT_TABLE()

SplitterPreviewBar::SplitterPreviewBar(wxWindow* topLevel, bool vertical)
    : wxPopupWindow(topLevel, wxBORDER_NONE), vertical(vertical)
{
    SetBackgroundColour(COLOUR_50);
}

SplitterPreviewBar::~SplitterPreviewBar() = default;

void SplitterPreviewBar::showAt(const wxRect& screenRect)
{
    // The size and place are set before the first Show, so the bar does not appear at an old
    // position; later calls only move it.
    SetSize(screenRect);
    if (!IsShown())
        Show();
    Refresh(false);
}

void SplitterPreviewBar::paint(wxDC& dc, const wxSize& size)
{
    const wxColour light = COLOUR_50;
    const wxColour dark = GuiUtils::makeDarker(COLOUR_50, 40);
    dc.SetPen(wxPen(light, 1));
    dc.SetBrush(wxBrush(light));
    dc.DrawRectangle(0, 0, size.x, size.y);
    dc.SetPen(wxPen(dark, 1));
    dc.SetBrush(wxBrush(dark));
    // The dark part covers all but the first column or row of the light fill.
    if (vertical)
        dc.DrawRectangle(1, 0, size.x - 1, size.y);
    else
        dc.DrawRectangle(0, 1, size.x, size.y - 1);
}

void SplitterPreviewBar::onPaint(wxPaintEvent&)
{
    wxBufferedPaintDC dc(this);
    paint(dc, GetClientSize());
}

// Handling the event without Skip suppresses the default erase, which would flicker before the
// buffered paint.
void SplitterPreviewBar::onErase(wxEraseEvent&) {}
