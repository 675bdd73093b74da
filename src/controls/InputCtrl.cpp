/*
 * Puts a borderless native text field inside a panel that paints the frame around it. Text calls
 * go straight to the field, so the panel keeps no copy of the text. Painting runs from onPaint
 * into draw, which lays down background, tiles and white box in that order, while the empty erase
 * handler leaves the whole surface to it. When the field loses the focus, onKillFocus queues a
 * text-enter event for the parent.
 */
#include "controls/InputCtrl.h"

#include <wx/dcbuffer.h>
#include <wx/sizer.h>

const wxColour InputCtrl::TEXT_CLR(113, 113, 113);
const wxColour InputCtrl::OUTLINE_CLR(207, 207, 207);

wxBEGIN_EVENT_TABLE(InputCtrl, wxPanel)
    EVT_PAINT(InputCtrl::onPaint)
    EVT_ERASE_BACKGROUND(InputCtrl::onErase)
    EVT_SIZE(InputCtrl::onSize)
wxEND_EVENT_TABLE()

InputCtrl::InputCtrl(wxWindow* parent, int id, const wxString& value, const wxPoint& pos,
                     const wxSize& size, wxColour colour, wxBitmap* bitmap, long style)
    : wxPanel(parent, id, pos, size, wxTAB_TRAVERSAL | wxNO_BORDER),
      parentWindow(parent),
      bgColour(colour),
      bgBitmap(bitmap),
      focusId(id)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    textField = new wxTextCtrl(this, id, value, wxDefaultPosition, wxSize(-1, 14),
                               style | wxNO_BORDER);
    textField->SetBackgroundColour(wxColour(255, 255, 255));
    textField->SetForegroundColour(TEXT_CLR);

    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    // Fixed spacers on both sides and a field with proportion 1: a control 100 pixels wide leaves
    // 100 - 3 - 3 = 94 for the field.
    sizer->Add(MARGIN, MARGIN);
    sizer->Add(textField, 1, wxEXPAND | wxTOP | wxBOTTOM, MARGIN);
    sizer->Add(MARGIN, MARGIN);
    SetSizer(sizer);
    Layout();

    // Bound on the field itself because focus events do not travel up to the parent window. The
    // destructor must unbind with the same arguments.
    textField->Bind(wxEVT_KILL_FOCUS, &InputCtrl::onKillFocus, this, id);
}

InputCtrl::~InputCtrl()
{
    // The field may still lose the focus while it is destroyed; nobody is told then.
    textField->Unbind(wxEVT_KILL_FOCUS, &InputCtrl::onKillFocus, this, focusId);
    delete bgBitmap;
    bgBitmap = nullptr;
}

wxString InputCtrl::GetValue() const
{
    return textField->GetValue();
}

void InputCtrl::SetValue(wxString text)
{
    textField->SetValue(text);
}

void InputCtrl::draw(wxDC& dc)
{
    const wxSize size = GetSize();
    // Cleared first: the rectangle alone may leave its outermost corner pixels blended
    // with what was there before.
    dc.SetBackground(wxBrush(bgColour, wxBRUSHSTYLE_SOLID));
    dc.Clear();
    dc.SetBrush(wxBrush(bgColour, wxBRUSHSTYLE_SOLID));
    dc.SetPen(wxPen(bgColour, 1, wxPENSTYLE_SOLID));
    dc.DrawRectangle(0, 0, size.x, size.y);
    // The size checks also keep the loops finite, as a zero width or height would never advance x
    // or y.
    if (bgBitmap && bgBitmap->IsOk() && bgBitmap->GetWidth() > 0 && bgBitmap->GetHeight() > 0) {
        // Tiled from the control's own top-left corner.
        for (int y = 0; y < size.y; y += bgBitmap->GetHeight())
            for (int x = 0; x < size.x; x += bgBitmap->GetWidth())
                dc.DrawBitmap(*bgBitmap, x, y, true);
    }
    dc.SetPen(wxPen(OUTLINE_CLR, 1, wxPENSTYLE_SOLID));
    dc.SetBrush(wxBrush(wxColour(255, 255, 255), wxBRUSHSTYLE_SOLID));
    dc.DrawRoundedRectangle(0, 0, size.x, size.y, CORNER_RADIUS);
}

void InputCtrl::onPaint(wxPaintEvent&)
{
    wxBufferedPaintDC dc(this);
    draw(dc);
}

void InputCtrl::onErase(wxEraseEvent&)
{
}

void InputCtrl::onSize(wxSizeEvent&)
{
    Layout();
}

void InputCtrl::onKillFocus(wxFocusEvent& event)
{
    if (parentWindow) {
        wxCommandEvent enter(wxEVT_TEXT_ENTER, GetId());
        // Queued, so the parent reacts only after the focus change is finished.
        parentWindow->GetEventHandler()->AddPendingEvent(enter);
    }
    event.Skip();
}
