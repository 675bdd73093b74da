#include "dialogs/ZtShapedDialog.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/log.h>

const wxColour ZtShapedDialog::KEY_CLR(240, 0, 0);

wxBEGIN_EVENT_TABLE(ZtShapedDialog, ZtDialog)
    EVT_WINDOW_CREATE(ZtShapedDialog::onWindowCreate)
wxEND_EVENT_TABLE()

namespace {
// A second background to tell opaque pixels from those blended into the key colour.
const wxColour PROBE_CLR(0, 255, 0);
}  // namespace

ZtShapedDialog::ZtShapedDialog(wxWindow* parent, wxPoint pos, wxSize size)
    : ZtDialog(parent, pos, size, false, wxFRAME_SHAPED)
{
}

wxRegion ZtShapedDialog::computeShapeRegion(const wxSize& size)
{
    const int w = size.x;
    const int h = size.y;
    if (w <= 0 || h <= 0)
        return wxRegion();

    auto render = [&](const wxColour& background) {
        wxBitmap bitmap(w, h, 24);
        {
            wxMemoryDC dc(bitmap);
            dc.SetBrush(wxBrush(background, wxBRUSHSTYLE_SOLID));
            dc.SetPen(wxPen(background, 1, wxPENSTYLE_SOLID));
            dc.DrawRectangle(0, 0, w, h);
            drawBG(dc);
        }
        return bitmap.ConvertToImage();
    };
    const wxImage onKey = render(KEY_CLR);
    const wxImage onProbe = render(PROBE_CLR);

    // A pixel belongs to the shape when drawBG covered it fully (both backgrounds give
    // the same colour) with anything but the key colour itself.
    wxImage mask(w, h);
    const unsigned char* a = onKey.GetData();
    const unsigned char* b = onProbe.GetData();
    unsigned char* m = mask.GetData();
    for (int i = 0; i < w * h; ++i, a += 3, b += 3, m += 3) {
        const bool covered = a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
        const bool key = a[0] == KEY_CLR.Red() && a[1] == KEY_CLR.Green() && a[2] == KEY_CLR.Blue();
        const unsigned char value = covered && !key ? 0 : 255;
        m[0] = m[1] = m[2] = value;
    }
    return wxRegion(wxBitmap(mask), *wxWHITE, 0);
}

void ZtShapedDialog::setShape()
{
    const wxSize size = GetSize();
    wxLogMessage("SET SHAPE TO SIZE %d %d", size.x, size.y);
    clickRegion = computeShapeRegion(size);
    SetShape(clickRegion);
    shapedSize = size;
}

void ZtShapedDialog::hookShow(bool show)
{
    if (show)
        setShape();
}

// A hidden dialog gets its shape when it is shown (hookShow): the popups are built and
// filled item by item long before they first show, and renewing the shape at each of those
// sizes cost a tenth of the program's start.
void ZtShapedDialog::SetSize(const wxSize& size)
{
    SetInitialSize(size);
    dialogSize = size;
    if (IsShown()) {
        setShape();
        Raise();
    }
}

void ZtShapedDialog::onGeometryChanged()
{
    if (IsShown() && GetSize() != shapedSize)
        setShape();
}

void ZtShapedDialog::onWindowCreate(wxWindowCreateEvent& event)
{
    if (IsShown())
        setShape();
    event.Skip();
}
