// A small horizontal bar of picture buttons (BitmapItem) that a panel creates hidden and
// shows on demand: items in one row 6 pixels apart after a 4-pixel lead, a flat
// background passed on to the items, and the same button colours for every item added
// after setAsButton. Clicks, enters and leaves of the items reach the bar's parent with
// the item's id. Owned by its parent window; owns its items.
#pragma once

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/panel.h>

class wxBoxSizer;

class ToolPopup : public wxPanel {
public:
    ToolPopup(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize);
    ~ToolPopup() override;

    void addMenuItem(const wxBitmap& bitmap, int id, const wxBitmap& hoverBitmap);
    // Only items added afterwards receive the colours.
    void setAsButton(wxColour c1, wxColour c2, wxColour c3, wxColour c4);
    // The items take the colour too.
    bool SetBackgroundColour(const wxColour& colour) override;

private:
    void onPaint(wxPaintEvent& event);
    void onErase(wxEraseEvent& event);
    void onSize(wxSizeEvent& event);

    wxBoxSizer* itemSizer = nullptr;
    wxColour buttonClrs[4];

    wxDECLARE_EVENT_TABLE();
};
