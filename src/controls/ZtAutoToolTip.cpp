/*
 * Shows one text at a time in a self-drawn box that a one-shot timer or a click hides again.
 * ShowMsg stores the text, then sizing and painting each measure it with the same font, so the box
 * fits what is drawn. A resize from elsewhere also ends in SetSizeAndPos, which puts the box back
 * to the size of its text.
 */
#include "controls/ZtAutoToolTip.h"

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>

wxBEGIN_EVENT_TABLE(ZtAutoToolTip, wxPanel)
    EVT_PAINT(ZtAutoToolTip::OnPaint)
    EVT_ERASE_BACKGROUND(ZtAutoToolTip::OnErase)
    EVT_LEFT_UP(ZtAutoToolTip::OnClick)
    EVT_TIMER(wxID_ANY, ZtAutoToolTip::OnCloseTimer)
    EVT_SIZE(ZtAutoToolTip::OnSize)
wxEND_EVENT_TABLE()

namespace {
const wxColour kBackground(207, 207, 207);
const wxColour kOutline(252, 166, 45);
const wxColour kLight(250, 122, 32);
const wxColour kDark(236, 94, 9);
const int kPadding = 10;

void fillRect(wxDC& dc, const wxColour& colour, int x, int y, int w, int h)
{
    dc.SetPen(wxPen(colour, 1));
    dc.SetBrush(wxBrush(colour));
    dc.DrawRectangle(x, y, w, h);
}
}  // namespace

ZtAutoToolTip::ZtAutoToolTip(wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxPoint(100, 100), wxSize(183, 68), wxTAB_TRAVERSAL | wxNO_BORDER,
              "test"),
      parentWindow(parent),
      closeTimer(new wxTimer(this, wxWindow::NewControlId()))
{
    SetBackgroundColour(kBackground);
    Hide();
}

ZtAutoToolTip::~ZtAutoToolTip()
{
    closeTimer->Stop();
    delete closeTimer;
}

wxFont ZtAutoToolTip::messageFont()
{
    return wxFont(14, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_LIGHT, false);
}

void ZtAutoToolTip::ShowMsg(wxString text, int ms)
{
    message = text;
    SetSizeAndPos();
    // Starting a timer that still runs restarts it, so the time left from an earlier message
    // cannot close this one early.
    closeTimer->StartOnce(ms);
    Show();
    Raise();
    Refresh(true);
}

void ZtAutoToolTip::ShowMsg(wxString text)
{
    ShowMsg(text, DEFAULT_MS);
}

void ZtAutoToolTip::SetSizeAndPos()
{
    wxClientDC dc(this);
    dc.SetFont(messageFont());
    const wxSize text = dc.GetTextExtent(message);
    const wxSize box(text.x + kPadding, text.y + kPadding);
    SetMinSize(box);
    // This can raise a size event that calls the method again; the second pass asks for the same
    // size, which ends the cycle.
    SetSize(box);
    SetMaxSize(box);
    const wxSize parentSize = parentWindow->GetSize();
    // A 100 x 20 text gives a 110 x 30 box, placed at (145, 135) in a 400 x 300 parent.
    Move((parentSize.x - box.x) / 2, (parentSize.y - box.y) / 2);
}

void ZtAutoToolTip::paint(wxDC& dc, const wxSize& size)
{
    const int w = size.x;
    const int h = size.y;
    fillRect(dc, kOutline, 0, 0, w, h);
    fillRect(dc, kLight, 1, 1, w - 1, h - 1);
    fillRect(dc, kDark, 1, 4, w - 1, h - 4);
    // The gradient ends above the dark layer's lower edge: at height 68 it covers rows 4 to 64,
    // and rows 65 to 67 stay dark.
    dc.GradientFillLinear(wxRect(1, 4, w - 2, h - 7), kLight, kDark, wxDOWN);

    dc.SetFont(messageFont());
    dc.SetTextForeground(wxColour(255, 255, 255));
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    const wxSize text = dc.GetTextExtent(message);
    dc.DrawText(message, (w - text.x) / 2, (h - text.y) / 2);
}

void ZtAutoToolTip::OnPaint(wxPaintEvent&)
{
    wxBufferedPaintDC dc(this);
    paint(dc, GetSize());
}

// Handling the event without Skip suppresses the default erase, which would flicker before paint()
// covers the panel.
void ZtAutoToolTip::OnErase(wxEraseEvent&) {}

void ZtAutoToolTip::OnClick(wxMouseEvent&)
{
    Hide();
}

void ZtAutoToolTip::OnCloseTimer(wxTimerEvent&)
{
    Hide();
}

void ZtAutoToolTip::OnSize(wxSizeEvent&)
{
    SetSizeAndPos();
    Refresh(true);
}
