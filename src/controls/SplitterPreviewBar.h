// The two-pixel orange bar that shows where an invisible splitter's border will land
// while it is dragged without live resizing. GTK 3 can neither draw on nor read from the
// screen, so the bar is a small borderless popup window placed over the border line
// instead of lines drawn onto the screen. Owned by the top-level window it is made for;
// the splitter keeps only a weak reference.
#pragma once

#include <wx/popupwin.h>

class SplitterPreviewBar : public wxPopupWindow {
public:
    // Column (row) 0 of the bar in COLOUR_50, column (row) 1 in that colour darkened by
    // 40; `vertical` is true for the bar of a vertical border.
    SplitterPreviewBar(wxWindow* topLevel, bool vertical);
    ~SplitterPreviewBar() override;

    // Moves the bar over the screen rectangle and shows it.
    void showAt(const wxRect& screenRect);

    void paint(wxDC& dc, const wxSize& size);

private:
    void onPaint(wxPaintEvent& event);
    void onErase(wxEraseEvent& event);

    bool vertical;

    wxDECLARE_EVENT_TABLE();
};
