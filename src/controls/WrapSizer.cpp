#include "controls/WrapSizer.h"

#include <algorithm>

wxIMPLEMENT_ABSTRACT_CLASS(WrapSizer, wxSizer);

WrapSizer::WrapSizer() = default;

WrapSizer::~WrapSizer() = default;

void WrapSizer::setGaps(int hgap, int vgap)
{
    this->hgap = hgap;
    this->vgap = vgap;
}

wxSize WrapSizer::CalcMin()
{
    if (GetChildren().empty())
        return wxSize(0, 0);
    const Flow result = flow(GetSize().x, false);
    return wxSize(result.widest, result.height);
}

void WrapSizer::RepositionChildren(const wxSize&)
{
    flow(GetSize().x, true);
}

WrapSizer::Flow WrapSizer::flow(int width, bool place)
{
    const wxPoint origin = GetPosition();
    Flow result;
    int x = 0;
    int y = 0;
    int rowHeight = 0;
    for (wxSizerItem* item : GetChildren()) {
        if (!item->IsShown())
            continue;
        const wxSize size = item->CalcMin();
        // An item that does not fit starts a new row, even on an empty row (then only the
        // vertical gap is added): the items a narrow sizer cannot hold stack up.
        if (x + size.x > width) {
            y += rowHeight + vgap;
            x = 0;
            rowHeight = 0;
        }
        rowHeight = std::max(rowHeight, size.y);
        if (place)
            item->SetDimension(wxPoint(origin.x + x, origin.y + y), size);
        result.widest = std::max(result.widest, size.x);
        x += size.x + hgap;
    }
    result.height = y + rowHeight;
    return result;
}
