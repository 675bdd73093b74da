#include "controls/ZtSpinner.h"

#include "controls/BitmapButton.h"
#include "controls/ZtNumberCtrl.h"

#include <wx/image.h>
#include <wx/sizer.h>

namespace {

// One row of an arrow: the light edge pixel, the white run, the edge pixel on the
// other side (normal look: three slightly different greys, as antialiasing left them).
struct ArrowRow {
    int edgeLeft;     // column of the left edge pixel, -1 for none
    int whiteFrom;    // first and last white column
    int whiteTo;
    int edgeRight;    // column of the right edge pixel
    unsigned char normalLeft;
    unsigned char normalRight;
};

// Rows from the tip downwards (the up arrow); the down arrow uses them bottom up.
const ArrowRow ARROW_ROWS[] = {
    {6, -1, -1, 7, 160, 160},  // the tip: two edge pixels, no white
    {5, 6, 7, 8, 163, 163},
    {4, 5, 8, 9, 167, 166},
    {3, 4, 9, 10, 169, 168},
};

void put(wxImage& image, int x, int y, unsigned char grey)
{
    image.SetRGB(x, y, grey, grey, grey);
}

}  // namespace

wxBitmap ZtSpinner::createArrowBitmap(bool up, bool highlight)
{
    wxImage image(14, 12);
    const unsigned char background = highlight ? 141 : 71;
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 14; ++x)
            put(image, x, y, background);
    for (int i = 0; i < 4; ++i) {
        const ArrowRow& row = ARROW_ROWS[i];
        const int y = up ? 3 + i : 8 - i;
        if (row.whiteFrom < 0) {
            // The tip: columns 6 and 7 in the edge grey.
            put(image, 6, y, highlight ? 200 : 160);
            put(image, 7, y, highlight ? 200 : 160);
            continue;
        }
        put(image, row.edgeLeft, y, highlight ? 200 : row.normalLeft);
        for (int x = row.whiteFrom; x <= row.whiteTo; ++x)
            put(image, x, y, 255);
        put(image, row.edgeRight, y, highlight ? 200 : row.normalRight);
    }
    return wxBitmap(image);
}

ZtSpinner::ZtSpinner(wxWindow* parent, int id, ZtNumberCtrl* inputCtrl)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxNO_BORDER | wxTAB_TRAVERSAL),
      inputCtrl(inputCtrl)
{
    min = inputCtrl->getMin();
    max = inputCtrl->getMax();

    auto* upButton = new BitmapButton(this, UP_ID, wxDefaultPosition, wxSize(-1, 12),
                                      new wxBitmap(createArrowBitmap(true, false)),
                                      new wxBitmap(createArrowBitmap(true, true)), false, false);
    auto* downButton = new BitmapButton(this, DOWN_ID, wxDefaultPosition, wxSize(-1, 12),
                                        new wxBitmap(createArrowBitmap(false, false)),
                                        new wxBitmap(createArrowBitmap(false, true)), false, false);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(upButton, 0, 0, 0);
    sizer->Add(0, 0, 1);
    sizer->Add(downButton, 0, 0, 0);
    SetSizer(sizer);
    sizer->Fit(this);
    Layout();

    Bind(wxEVT_BUTTON, &ZtSpinner::onSpinBut, this, UP_ID);
    Bind(wxEVT_BUTTON, &ZtSpinner::onSpinBut, this, DOWN_ID);
}

void ZtSpinner::setInputCtrl(ZtNumberCtrl* ctrl)
{
    inputCtrl = ctrl;
    if (ctrl) {
        min = ctrl->getMin();
        max = ctrl->getMax();
    }
}

void ZtSpinner::setRange(int newMin, int newMax)
{
    min = newMin;
    max = newMax;
}

void ZtSpinner::incValue(int delta)
{
    if (!inputCtrl)
        return;
    const int n = inputCtrl->getNumber();
    int v = n + delta;
    // Past either end wraps to the other; a number below the range steps to the top.
    if (v < min)
        v = max;
    else if (v > max)
        v = min;
    inputCtrl->setNumber(v);
    if (v != n && inputCtrl->GetParent()) {
        auto* enter = new wxCommandEvent(wxEVT_TEXT_ENTER, inputCtrl->GetId());
        inputCtrl->GetParent()->GetEventHandler()->QueueEvent(enter);
    }
}

void ZtSpinner::onSpinBut(wxCommandEvent& event)
{
    if (event.GetId() == UP_ID)
        incValue(1);
    else if (event.GetId() == DOWN_ID)
        incValue(-1);
}
