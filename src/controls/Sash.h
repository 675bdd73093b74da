// A small painted separator between two areas: the parent's background colour (as it was
// when the sash was made) with a 6 x 6 grip mark in the middle. It takes no input;
// whatever resizing happens at its place is done elsewhere (the main window's invisible
// splitters). Owned by its parent window, which also decides its size.
#pragma once

#include <wx/bitmap.h>
#include <wx/panel.h>

class Sash : public wxPanel {
public:
    explicit Sash(wxWindow* parent);
    ~Sash() override;

    void onPaint(wxPaintEvent& event);
    void onErase(wxEraseEvent& event);

    // Draws the sash for a client area of `size`.
    void paint(wxDC& dc, const wxSize& size);

    // The grip mark (built on first use, shared by every sash).
    static const wxBitmap& gripBitmap();
    static const int GRIP_SIZE = 6;

private:
    wxDECLARE_EVENT_TABLE();
};
