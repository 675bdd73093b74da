/*
 * Paints the entries and reports clicks and pointer moves to the parent window by id. A paint
 * event runs paint() on a buffered context, which lays down background, optional face and outline,
 * and then calls the kind's draw(). The derived event tables name MenuItem as their base, so every
 * kind shares its paint, size and release handlers. The hover handlers flip a flag and repaint;
 * draw() and, for BitmapItem, clickable() read that flag.
 */
#include "dialogs/MenuItem.h"

#include "core/Fonts.h"

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/utils.h>

wxBEGIN_EVENT_TABLE(MenuItem, wxPanel)
    EVT_PAINT(MenuItem::onPaint)
    EVT_ERASE_BACKGROUND(MenuItem::onErase)
    EVT_SIZE(MenuItem::onSize)
    EVT_LEFT_UP(MenuItem::onClick)
wxEND_EVENT_TABLE()

wxBEGIN_EVENT_TABLE(LabelItem, MenuItem)
    EVT_ENTER_WINDOW(LabelItem::onEnter)
    EVT_LEAVE_WINDOW(LabelItem::onLeave)
wxEND_EVENT_TABLE()

wxBEGIN_EVENT_TABLE(BitmapItem, MenuItem)
    EVT_ENTER_WINDOW(BitmapItem::onEnter)
    EVT_LEAVE_WINDOW(BitmapItem::onLeave)
wxEND_EVENT_TABLE()

namespace {

// Used for both measuring and drawing a label, so the text fits the size computed for it.
const wxFont& standardFont()
{
    return Fonts::STANDARD_FONT.IsOk() ? Fonts::STANDARD_FONT : *wxNORMAL_FONT;
}

}  // namespace

MenuItem::MenuItem(wxWindow* parent, int id)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxNO_BORDER | wxTAB_TRAVERSAL)
{
    // The system no longer clears the window, so paint() must cover every pixel itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
}

MenuItem::~MenuItem() = default;

// An invalid colour leaves its layer out, since paint() tests each one with IsOk().
void MenuItem::setAsButton(wxColour inner, wxColour, wxColour border, wxColour)
{
    innerClr = inner;
    borderClr = border;
}

void MenuItem::paint(wxDC& dc)
{
    const wxSize size = GetSize();
    const wxColour background = GetBackgroundColour();
    dc.SetBrush(wxBrush(background, wxBRUSHSTYLE_SOLID));
    dc.SetPen(wxPen(background, 1, wxPENSTYLE_SOLID));
    // Comes first because the corners outside the rounded shapes keep this colour.
    dc.DrawRectangle(0, 0, size.x, size.y);
    if (innerClr.IsOk()) {
        dc.SetBrush(wxBrush(innerClr, wxBRUSHSTYLE_SOLID));
        dc.SetPen(wxPen(innerClr, 1, wxPENSTYLE_SOLID));
        dc.DrawRoundedRectangle(0, 0, size.x, size.y, 4);
    }
    if (borderClr.IsOk()) {
        // With a solid brush the outline would be filled and hide the face.
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.SetPen(wxPen(borderClr, 1, wxPENSTYLE_SOLID));
        dc.DrawRoundedRectangle(0, 0, size.x, size.y, 4);
    }
    draw(dc);
}

void MenuItem::onPaint(wxPaintEvent&)
{
    wxBufferedPaintDC dc(this);
    paint(dc);
}

void MenuItem::onErase(wxEraseEvent&)
{
}

void MenuItem::onSize(wxSizeEvent&)
{
    Layout();
    Refresh();
}

// The event is queued, so the parent's handler runs after the mouse handler here has returned. No
// event object is set; receivers must tell items apart by id.
void MenuItem::postToParent(wxEventType type)
{
    wxWindow* parent = GetParent();
    if (!parent)
        return;
    wxCommandEvent event(type, GetId());
    parent->GetEventHandler()->AddPendingEvent(event);
}

void MenuItem::onClick(wxMouseEvent&)
{
    if (clickable())
        postToParent(wxEVT_BUTTON);
}

LabelItem::LabelItem(wxWindow* parent, int id, wxString text)
    : MenuItem(parent, id),
      label(text)
{
    wxClientDC dc(this);
    dc.SetFont(standardFont());
    // Leaves 4 pixels on each side: a 60x15 text gives 68x23, and draw() then puts it at x 4, y
    // (23 - 15) / 2 = 4.
    bestSize = dc.GetTextExtent(label) + wxSize(8, 8);
    InvalidateBestSize();
}

LabelItem::~LabelItem() = default;

wxSize LabelItem::DoGetBestSize() const
{
    return bestSize;
}

void LabelItem::draw(wxDC& dc)
{
    const wxSize size = GetSize();
    dc.SetFont(standardFont());
    dc.SetTextForeground(wxColour(29, 29, 29));
    const wxSize text = dc.GetTextExtent(label);
    if (hovered) {
        dc.SetTextForeground(wxColour(255, 255, 255));
        const wxColour face(71, 71, 71);
        dc.SetBrush(wxBrush(face, wxBRUSHSTYLE_SOLID));
        dc.SetPen(wxPen(face, 1, wxPENSTYLE_SOLID));
        dc.DrawRoundedRectangle(0, 0, size.x, size.y, 3);
    }
    dc.DrawText(label, 4, (size.y - text.y) / 2);
}

void LabelItem::onEnter(wxMouseEvent&)
{
    hovered = true;
    Refresh();
}

void LabelItem::onLeave(wxMouseEvent&)
{
    hovered = false;
    Refresh();
}

BitmapItem::BitmapItem(wxWindow* parent, int id, const wxBitmap& bitmap, const wxBitmap& hoverBitmap)
    : MenuItem(parent, id),
      bitmap(bitmap),
      hoverBitmap(hoverBitmap)
{
    InvalidateBestSize();
}

BitmapItem::~BitmapItem() = default;

wxSize BitmapItem::DoGetBestSize() const
{
    return bitmap.IsOk() ? bitmap.GetSize() : wxSize(0, 0);
}

void BitmapItem::draw(wxDC& dc)
{
    const wxBitmap* shown = nullptr;
    if (hovered && hoverBitmap.IsOk())
        shown = &hoverBitmap;
    else if (bitmap.IsOk())
        shown = &bitmap;
    if (!shown)
        return;
    const wxSize size = GetSize();
    // Centred; a picture larger than the item gets a negative offset, so 24 pixels in 20 start at
    // -2 and lose 2 on each side.
    dc.DrawBitmap(*shown, (size.x - shown->GetWidth()) / 2, (size.y - shown->GetHeight()) / 2, true);
}

void BitmapItem::postPointerEvent(wxEventType type)
{
    wxWindow* parent = GetParent();
    if (!parent)
        return;
    // A mouse event, not a command event: handlers of these types expect mouse events.
    wxMouseEvent event(type);
    event.SetId(GetId());
    // Mouse events do not travel up by default; without this only the direct parent would get it.
    event.ResumePropagation(wxEVENT_PROPAGATE_MAX);
    parent->GetEventHandler()->AddPendingEvent(event);
}

void BitmapItem::onEnter(wxMouseEvent&)
{
    // Entering with the left button held leaves the item unhovered, so a press begun elsewhere and
    // released here gives no click. The parent is told of the entry either way.
    if (!wxGetMouseState().LeftIsDown()) {
        hovered = true;
        Refresh();
    }
    postPointerEvent(wxEVT_ENTER_WINDOW);
}

void BitmapItem::onLeave(wxMouseEvent&)
{
    hovered = false;
    Refresh();
    postPointerEvent(wxEVT_LEAVE_WINDOW);
}

SeparatorItem::SeparatorItem(wxWindow* parent)
    : MenuItem(parent, wxID_ANY)
{
}

SeparatorItem::~SeparatorItem() = default;
