// A ZtDialog whose window shape is exactly what its drawBG paints: drawBG runs on a
// bitmap filled with the key colour (240,0,0), and every pixel left in that colour is
// outside the window (and outside clickRegion, so clicks there count as outside).
// Pixels that drawBG blends into the key colour at anti-aliased edges are left out as
// well, so no reddish fringe shows. The shape is renewed at every show and follows every
// size change while shown. Base of the popup menus and the colour and font
// popups; owned like any ZtDialog.
#pragma once

#include "dialogs/ZtDialog.h"

class ZtShapedDialog : public ZtDialog {
public:
    static const wxColour KEY_CLR;  // (240,0,0)

    ZtShapedDialog(wxWindow* parent, wxPoint pos, wxSize size);

    void hookShow(bool show) override;
    void SetSize(const wxSize& size) override;
    using ZtDialog::SetSize;
    // Renews the window shape and clickRegion from drawBG; logs the size it used.
    virtual void setShape();
    virtual void onWindowCreate(wxWindowCreateEvent& event);

    // The part of a window of `size` that drawBG paints opaquely, without the key colour.
    wxRegion computeShapeRegion(const wxSize& size);

protected:
    void onGeometryChanged() override;

private:
    wxSize shapedSize = wxDefaultSize;

    wxDECLARE_EVENT_TABLE();
};
