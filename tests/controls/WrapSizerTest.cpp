// The wrapping sizer: rows with gaps, items that do not fit, width 0, hidden items, and
// its minimum.
#include "ControlTestSupport.h"
#include "controls/WrapSizer.h"
#include "support/GuiTestHelpers.h"

#include <gtest/gtest.h>
#include <vector>

using namespace zt::test;

namespace {

// One layout run: the items are added in order and compared index by index with positions, so that
// list needs an entry per item. Positions are relative to the sizer's origin.
struct Case {
    const char* name;
    int hgap, vgap;
    std::vector<wxSize> items;
    wxSize area;  // the sizer's size
    std::vector<wxPoint> positions;
    wxSize minimum;
};

}  // namespace

TEST(WrapSizerTest, FlowsItemsIntoRows)
{
    // In the first case 30 + 4 + 30 = 64 fits into 70; a third item would end at 98, so it wraps
    // to y = 10 + 2 = 12. A wrap adds vgap even when the row it closes is empty, hence y = 2 for a
    // too wide first item.
    const Case cases[] = {
        {"two share a row", 4, 2, {{30, 10}, {30, 10}, {30, 10}}, {70, 100},
         {{0, 0}, {34, 0}, {0, 12}}, {30, 22}},
        {"exact fit stays on the row", 0, 0, {{30, 10}, {40, 20}}, {70, 100}, {{0, 0}, {30, 0}},
         {40, 20}},
        {"row height is the tallest item", 5, 3, {{20, 8}, {20, 25}, {20, 4}, {50, 6}}, {70, 100},
         {{0, 0}, {25, 0}, {50, 0}, {0, 28}}, {50, 34}},
        {"too wide first item only adds the gap", 4, 2, {{80, 10}, {30, 10}}, {50, 100},
         {{0, 2}, {0, 14}}, {80, 24}},
        {"too wide later item on a row of its own", 4, 2, {{30, 10}, {80, 10}, {30, 10}},
         {50, 100}, {{0, 0}, {0, 12}, {0, 24}}, {80, 34}},
        {"width 0 stacks every item", 4, 2, {{30, 10}, {20, 15}, {10, 5}}, {0, 0},
         {{0, 2}, {0, 14}, {0, 31}}, {30, 36}},
    };
    for (const Case& c : cases) {
        WrapSizer sizer;
        sizer.setGaps(c.hgap, c.vgap);
        std::vector<wxSizerItem*> items;
        for (const wxSize& size : c.items)
            items.push_back(sizer.Add(size.x, size.y));
        sizer.SetDimension(wxPoint(5, 7), c.area);
        for (size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i]->GetPosition(), c.positions[i] + wxPoint(5, 7)) << c.name << " item " << i;
            EXPECT_EQ(items[i]->GetSize(), c.items[i]) << c.name << " item " << i << " not stretched";
        }
        // Must follow SetDimension: the width is that of the widest item, but the height is that
        // of the rows at the width just laid out.
        EXPECT_EQ(sizer.CalcMin(), c.minimum) << c.name;
    }
}

TEST(WrapSizerTest, HiddenItemsAndEmptySizer)
{
    WrapSizer empty;
    empty.setGaps(4, 2);
    EXPECT_EQ(empty.CalcMin(), wxSize(0, 0));

    WrapSizer sizer;
    sizer.setGaps(4, 2);
    wxSizerItem* first = sizer.Add(30, 10);
    wxSizerItem* hidden = sizer.Add(60, 40);
    wxSizerItem* last = sizer.Add(30, 10);
    // Counted, the 60 wide item would end at 94 and force a wrap. Skipped, it leaves a single gap,
    // so the last item stands at 30 + 4 = 34.
    hidden->Show(false);
    sizer.SetDimension(wxPoint(0, 0), wxSize(70, 100));
    EXPECT_EQ(first->GetPosition(), wxPoint(0, 0));
    EXPECT_EQ(last->GetPosition(), wxPoint(34, 0));
    EXPECT_EQ(sizer.CalcMin(), wxSize(30, 10));
}

TEST(WrapSizerTest, RegisteredWithTheToolkitButNotCreatable)
{
    const wxClassInfo* info = wxClassInfo::FindClass("WrapSizer");
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->IsKindOf(wxCLASSINFO(wxSizer)));
    // Not dynamic means the class info has no factory, so the toolkit cannot create the sizer from
    // its name alone.
    EXPECT_FALSE(info->IsDynamic());
    WrapSizer sizer;
    EXPECT_TRUE(sizer.IsKindOf(wxCLASSINFO(WrapSizer)));
}

TEST(WrapSizerTest, PlacesTheWindowsOfAPanelAndGrowsAsItNarrows)
{
    TestFrame f(wxSize(400, 300));
    auto* host = new wxPanel(f.panel, wxID_ANY, wxPoint(0, 0), wxSize(200, 100));
    auto* sizer = new WrapSizer();
    sizer->setGaps(4, 2);
    std::vector<wxPanel*> children;
    for (int i = 0; i < 3; ++i) {
        auto* child = new wxPanel(host, wxID_ANY);
        child->SetMinSize(wxSize(30, 10));
        sizer->Add(child);
        children.push_back(child);
    }
    host->SetSizer(sizer);
    f.show();

    host->SetSize(200, 100);
    // Laid out by hand, since setting an unchanged size need not trigger a layout.
    host->Layout();
    EXPECT_EQ(children[2]->GetPosition(), wxPoint(68, 0));
    EXPECT_EQ(sizer->GetMinSize(), wxSize(30, 10));

    host->SetSize(70, 100);
    host->Layout();
    EXPECT_EQ(children[1]->GetPosition(), wxPoint(34, 0));
    EXPECT_EQ(children[2]->GetPosition(), wxPoint(0, 12));
    EXPECT_EQ(children[2]->GetSize(), wxSize(30, 10));
    // The narrower host gives two rows, 10 + 2 + 10 = 22, where the width of 200 gave one row of
    // 10.
    EXPECT_EQ(sizer->CalcMin(), wxSize(30, 22));
}
