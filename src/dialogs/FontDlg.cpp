/*
 * Builds the popup around a bar obtained from the installed hooks, then paints the frame and arrow
 * tip itself. The constructor reads the hooks once, so they must be set before the first popup is
 * made; a popup built earlier keeps its empty strip. The destructor gives the bar back through the
 * hooks installed at that moment, and clears the shared pointer if it was the shared popup.
 */
#include "dialogs/FontDlg.h"

#include "core/WindowIds.h"

#include <utility>
#include <wx/dcbuffer.h>
#include <wx/panel.h>
#include <wx/sizer.h>

wxBEGIN_EVENT_TABLE(FontDlg, ZtShapedDialog)
    EVT_ERASE_BACKGROUND(FontDlg::onErase)
wxEND_EVENT_TABLE()

namespace {

FontDlg::BarHooks& barHooks()
{
    static FontDlg::BarHooks hooks;
    return hooks;
}

FontDlg* sharedInstance = nullptr;

const int ARROW_HEIGHT = 5;
const int MARGIN = 5;
const int STRIP_SPACER_WIDTH = 3;
const int STRIP_HEIGHT = 30;

}  // namespace

void FontDlg::setBarHooks(BarHooks hooks)
{
    barHooks() = std::move(hooks);
}

FontDlg::FontDlg(wxWindow* parent, wxPoint point)
    : ZtShapedDialog(parent, point, defaultSize())
{
    SetId(ID);
    SetBackgroundColour(wxColour(255, 255, 255));
    ZtDialog::SetPosition(wxPoint(point.x - GetSize().x / 2, point.y));

    strip = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                        wxTAB_TRAVERSAL | wxNO_BORDER);
    strip->SetBackgroundColour(wxColour(116, 116, 116));

    const BarHooks& hooks = barHooks();
    if (hooks.create)
        ctrl = hooks.create(strip);
    wxSizer* barSizer = ctrl && hooks.getSizer ? hooks.getSizer(ctrl) : nullptr;
    if (!barSizer)
        barSizer = new wxBoxSizer(wxHORIZONTAL);
    // Inserting at 0 shifts the bar's own items up by one, so its items 0 and 2 become 1 and 3
    // below.
    barSizer->Insert(0, STRIP_SPACER_WIDTH, STRIP_HEIGHT);
    barSizer->Add(STRIP_SPACER_WIDTH, STRIP_HEIGHT);
    // Items 1 and 3 after the leading spacer are the face and the size lists (an empty
    // strip has only the two spacers).
    if (ctrl) {
        for (size_t index : {size_t(1), size_t(3)}) {
            // Stops before the trailing spacer: with two bar items the count is 4, so index 3 is
            // that spacer and stays untouched.
            if (index + 1 >= barSizer->GetItemCount())
                break;
            wxSizerItem* item = barSizer->GetItem(index);
            item->SetFlag(item->GetFlag() | wxTOP | wxBOTTOM);
            item->SetBorder(4);
        }
    }
    strip->SetSizer(barSizer);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // With the strip's own border this puts the strip 10 pixels down: 5 for the arrow, 5 for the
    // white frame.
    sizer->Add(MARGIN, MARGIN);
    sizer->Add(strip, 1, wxEXPAND | wxALL, MARGIN);
    SetSizer(sizer);
    Fit();

    disableAutoCloseOnMousemove();
    setAutoCloseOnParentMoveOrResize(true);
    setAutoCloseOnParentScroll(true);
}

FontDlg::~FontDlg()
{
    if (sharedInstance == this)
        sharedInstance = nullptr;
    // The handler is disconnected while the bar object still exists; the child windows go later,
    // in the base destructor.
    if (ctrl) {
        const BarHooks& hooks = barHooks();
        if (hooks.unsetHandler)
            hooks.unsetHandler(ctrl);
        if (hooks.release)
            hooks.release(ctrl);
        ctrl = nullptr;
    }
}

FontDlg* FontDlg::getInstance()
{
    if (!sharedInstance)
        sharedInstance = new FontDlg(wxWindow::FindWindowById(MAIN_FRAME_ID), wxDefaultPosition);
    return sharedInstance;
}

FontDlg* FontDlg::createFontDlg(wxWindow* parent, wxPoint point)
{
    return new FontDlg(parent, point);
}

void FontDlg::SetPosition(const wxPoint& p)
{
    ZtDialog::SetPosition(wxPoint(p.x - GetSize().x / 2, p.y));
}

void FontDlg::drawBG(wxDC& dc)
{
    const wxSize size = GetSize();
    const wxColour background = GetBackgroundColour();
    dc.SetBrush(wxBrush(background, wxBRUSHSTYLE_SOLID));
    dc.SetPen(wxPen(background, 1, wxPENSTYLE_SOLID));
    dc.DrawRectangle(0, ARROW_HEIGHT, size.x, size.y - ARROW_HEIGHT);
    // Relative to the centre: at width 246 the tip is at (123, 0) and its base runs from (118, 5)
    // to (128, 5).
    const wxPoint tip[] = {wxPoint(0, 0), wxPoint(-ARROW_HEIGHT, ARROW_HEIGHT),
                           wxPoint(ARROW_HEIGHT, ARROW_HEIGHT)};
    dc.DrawPolygon(3, tip, size.x / 2, 0, wxODDEVEN_RULE);
}

void FontDlg::onPaint(wxPaintEvent&)
{
    wxBufferedPaintDC dc(this);
    drawBG(dc);
}

// Left empty to suppress the default erase, which would flicker before the buffered paint.
void FontDlg::onErase(wxEraseEvent&)
{
}
