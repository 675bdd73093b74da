/*
 * Draws a button from bitmaps and turns mouse input into wxEVT_BUTTON events for the parent. Mouse
 * handlers and setters change flags such as hovered, selected and enabled; after Refresh() the
 * next paint picks the picture from them in draw(). A press arms the click and, with autoRepeat,
 * the timer; the release or a tick then sends it through queueClick().
 */
#include "controls/BitmapButton.h"

#include "core/PreferenceKeys.h"

#include <wx/dcbuffer.h>

wxBEGIN_EVENT_TABLE(BitmapButton, MouseSavePanel)
    EVT_PAINT(BitmapButton::onPaint)
    EVT_ENTER_WINDOW(BitmapButton::onEnter)
    EVT_LEAVE_WINDOW(BitmapButton::onLeave)
    EVT_TIMER(wxID_ANY, BitmapButton::onTimer)
wxEND_EVENT_TABLE()

namespace {

// Pixels of COLOUR_57 become transparent when draw() uses the mask; the bitmap takes ownership of
// it.
void maskKeyColour(wxBitmap* bitmap)
{
    if (bitmap && bitmap->IsOk())
        bitmap->SetMask(new wxMask(*bitmap, COLOUR_57));
}

}  // namespace

// A null normal bitmap is replaced by an empty one, so later code dereferences it unchecked. The
// window is fixed to the bitmap's size, whatever size was passed.
BitmapButton::BitmapButton(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                           wxBitmap* normal, wxBitmap* highlight, bool toggle, bool autoRepeat)
    : MouseSavePanel(parent, id, pos, size),
      bitmap(normal ? normal : new wxBitmap()),
      highlightBitmap(highlight),
      toggle(toggle),
      autoRepeat(autoRepeat),
      repeatTimer(std::make_unique<wxTimer>(this))
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    if (parent)
        SetBackgroundColour(parent->GetBackgroundColour());
    maskKeyColour(bitmap.get());
    maskKeyColour(highlightBitmap.get());
    const wxSize bitmapSize = bitmap->IsOk() ? bitmap->GetSize() : wxSize(0, 0);
    SetMinSize(bitmapSize);
    SetMaxSize(bitmapSize);
    SetSize(bitmapSize);

    // Bound here, ahead of the base panel's table, so the press is recorded only while
    // the button's own enabled flag is on.
    Bind(wxEVT_LEFT_DOWN, &BitmapButton::onClickDown, this, GetId());
    // A press soon after the last one comes as a double click alone: it is a press too.
    Bind(wxEVT_LEFT_DCLICK, &BitmapButton::onClickDown, this, GetId());
    Bind(wxEVT_LEFT_UP, &BitmapButton::onClick, this, GetId());
}

BitmapButton::~BitmapButton()
{
    repeatTimer->Stop();
}

void BitmapButton::setSelected(bool value)
{
    selected = value;
    Refresh();
}

void BitmapButton::setEnabled(bool value)
{
    enabled = value;
    Refresh();
}

// Held as a plain pointer: the caller must keep the bitmap alive while the button may paint.
void BitmapButton::setDisabledBitmap(wxBitmap* value)
{
    disabledBitmap = value;
    maskKeyColour(disabledBitmap);
}

void BitmapButton::setMnemonic(wxString text)
{
    if (text == mnemonic)
        return;
    mnemonic = text;
    Refresh();
}

wxSize BitmapButton::DoGetBestSize() const
{
    return bitmap->IsOk() ? bitmap->GetSize() : wxSize(0, 0);
}

void BitmapButton::draw(wxDC& dc)
{
    const wxSize size = GetClientSize();
    const wxColour background = GetBackgroundColour();
    dc.SetBrush(wxBrush(background, wxBRUSHSTYLE_SOLID));
    dc.SetPen(wxPen(background, 1, wxPENSTYLE_SOLID));
    dc.DrawRectangle(0, 0, size.x, size.y);

    const wxBitmap* chosen = bitmap.get();
    if (!enabled && disabledBitmap)
        chosen = disabledBitmap;
    else if (highlightBitmap && (selected || hovered))
        chosen = highlightBitmap.get();
    if (chosen->IsOk())
        dc.DrawBitmap(*chosen, 0, 0, true);

    if (!mnemonic.empty()) {
        dc.SetFont(wxFont(8, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD));
        wxCoord textWidth = 0, textHeight = 0;
        dc.GetTextExtent(mnemonic, &textWidth, &textHeight);
        // A 20x12 text in a 40x40 button gives a 22x14 badge at x = (40 - 22) / 2 = 9, y = 40 - 14
        // = 26.
        const int badgeWidth = textWidth + 2;
        const int badgeHeight = textHeight + 2;
        const int x = (size.x - badgeWidth) / 2;
        const int y = size.y - badgeHeight;
        dc.SetBrush(wxBrush(COLOUR_44, wxBRUSHSTYLE_SOLID));
        dc.SetPen(wxPen(COLOUR_44, 1, wxPENSTYLE_SOLID));
        dc.DrawRectangle(x, y, badgeWidth, badgeHeight);
        dc.SetTextForeground(*wxWHITE);
        dc.DrawText(mnemonic, x + 1, y + 1);
    }
}

// Queued rather than processed here, so the parent's handler runs after the mouse or timer handler
// has returned.
void BitmapButton::queueClick()
{
    wxWindow* parent = GetParent();
    if (!parent)
        return;
    auto* event = new wxCommandEvent(wxEVT_BUTTON, GetId());
    event->SetInt(0);
    parent->GetEventHandler()->QueueEvent(event);
}

void BitmapButton::onPaint(wxPaintEvent&)
{
    wxBufferedPaintDC dc(this);
    draw(dc);
}

void BitmapButton::onEnter(wxMouseEvent&)
{
    hovered = true;
    Refresh();
}

void BitmapButton::onLeave(wxMouseEvent& event)
{
    OnMSLeave(event);
    hovered = false;
    Refresh();
}

void BitmapButton::onTimer(wxTimerEvent&)
{
    // A tick with the pointer outside ends the repeat; coming back later does not restart it
    // without a new press.
    if (autoRepeat && hovered)
        queueClick();
    else
        repeatTimer->Stop();
}

void BitmapButton::onClickDown(wxMouseEvent&)
{
    if (!enabled)
        return;
    pressInside = true;
    if (autoRepeat)
        repeatTimer->Start(REPEAT_PERIOD_MS, wxTIMER_CONTINUOUS);
}

void BitmapButton::onClick(wxMouseEvent& event)
{
    if (autoRepeat)
        repeatTimer->Stop();
    if (!pressInside || !enabled)
        return;
    if (toggle) {
        selected = !selected;
        // Otherwise switching off under the pointer would still show the highlight, which draw()
        // uses for selected or hovered.
        hovered = false;
    }
    // With autoRepeat the release counts too: three ticks and then the release make four clicks.
    queueClick();
    Refresh();
    event.Skip();
}
