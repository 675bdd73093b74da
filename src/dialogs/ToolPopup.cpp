/*
 * Lays out picture buttons in a row and grows the bar to fit each one added. Colours flow from the
 * bar to its items: a new item copies the current background and button colours, while a later
 * background change is passed on to the items already there. Button colours must therefore be set
 * before the items are added.
 */
#include "dialogs/ToolPopup.h"

#include "dialogs/MenuItem.h"

#include <wx/dcbuffer.h>
#include <wx/sizer.h>

wxBEGIN_EVENT_TABLE(ToolPopup, wxPanel)
    EVT_PAINT(ToolPopup::onPaint)
    EVT_ERASE_BACKGROUND(ToolPopup::onErase)
    EVT_SIZE(ToolPopup::onSize)
wxEND_EVENT_TABLE()

ToolPopup::ToolPopup(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size)
    : wxPanel(parent, id, pos, size, wxNO_BORDER | wxTAB_TRAVERSAL)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    itemSizer = new wxBoxSizer(wxHORIZONTAL);
    // This lead spacer counts as a sizer item, which addMenuItem relies on: a count of 1 means no
    // button yet and no gap, while the second button finds 2 and gets the 6-pixel gap first.
    itemSizer->Add(4, 4);
    SetSizer(itemSizer);
    Fit();
}

ToolPopup::~ToolPopup() = default;

void ToolPopup::addMenuItem(const wxBitmap& bitmap, int id, const wxBitmap& hoverBitmap)
{
    auto* item = new BitmapItem(this, id, bitmap, hoverBitmap);
    item->SetBackgroundColour(GetBackgroundColour());
    item->setAsButton(buttonClrs[0], buttonClrs[1], buttonClrs[2], buttonClrs[3]);
    if (itemSizer->GetItemCount() > 1)
        itemSizer->Add(6, 6);
    itemSizer->Add(item, 0, wxALIGN_CENTER_VERTICAL, 0);
    Layout();
    Fit();
}

void ToolPopup::setAsButton(wxColour c1, wxColour c2, wxColour c3, wxColour c4)
{
    buttonClrs[0] = c1;
    buttonClrs[1] = c2;
    buttonClrs[2] = c3;
    buttonClrs[3] = c4;
}

bool ToolPopup::SetBackgroundColour(const wxColour& colour)
{
    for (wxWindow* child : GetChildren())
        if (auto* item = dynamic_cast<MenuItem*>(child))
            item->SetBackgroundColour(colour);
    return wxPanel::SetBackgroundColour(colour);
}

void ToolPopup::onPaint(wxPaintEvent&)
{
    wxBufferedPaintDC dc(this);
    const wxColour background = GetBackgroundColour();
    dc.SetBrush(wxBrush(background, wxBRUSHSTYLE_SOLID));
    dc.SetPen(wxPen(background, 1, wxPENSTYLE_SOLID));
    dc.DrawRectangle(wxPoint(0, 0), GetSize());
}

// Left empty because onPaint covers the whole bar; erasing first would only flicker.
void ToolPopup::onErase(wxEraseEvent&)
{
}

void ToolPopup::onSize(wxSizeEvent&)
{
    // The event is not skipped, so the items are laid out here by hand.
    Layout();
    Refresh();
}
