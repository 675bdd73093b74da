// A sizer that flows its shown items from left to right into rows, like words in a
// paragraph, with fixed horizontal and vertical gaps; items keep their minimum size and
// are never stretched (the search bar over the transcript editor). Its minimum is the
// widest item by the height the rows need at the present width. Owned by the window it is
// set on.
#pragma once

#include <wx/sizer.h>

class WrapSizer : public wxSizer {
public:
    WrapSizer();
    ~WrapSizer() override;

    void setGaps(int hgap, int vgap);

    wxSize CalcMin() override;
    // The toolkit lays a sizer out here (RecalcSizes is no longer called by wx 3.2).
    void RepositionChildren(const wxSize& minSize) override;

private:
    struct Flow {
        int widest = 0;
        int height = 0;
    };
    // Flows the shown items against `width`; with place, moves them there too.
    Flow flow(int width, bool place);

    int hgap = 0;
    int vgap = 0;

    wxDECLARE_CLASS(WrapSizer);
};
