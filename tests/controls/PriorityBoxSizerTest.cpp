// The priority box sizer: items hidden lowest priority first as the space shrinks and
// shown again highest first, each only when it fits; plain items; equal priorities; the
// minimum it predicts for a hidden item against the box sizer's own.
#include "ControlTestSupport.h"
#include "controls/ZtPriorityBoxSizer.h"
#include "support/GuiTestHelpers.h"

#include <gtest/gtest.h>
#include <string>

using namespace zt::test;

namespace {

class PriorityBoxSizerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host = new wxPanel(f.panel, wxID_ANY, wxPoint(0, 0), wxSize(600, 40));
        f.show();
    }

    wxPanel* group(int minWidth, int minHeight = 20)
    {
        auto* panel = new wxPanel(host, wxID_ANY);
        panel->SetMinSize(wxSize(minWidth, minHeight));
        return panel;
    }

    void layoutAt(int width, int height = 40)
    {
        host->SetSize(width, height);
        host->GetSizer()->SetDimension(wxPoint(0, 0), wxSize(width, height));
    }

    // One letter per shown item, in order.
    static std::string shown(wxSizer* sizer, const std::string& names)
    {
        std::string result;
        size_t i = 0;
        for (wxSizerItem* item : sizer->GetChildren()) {
            if (item->IsShown())
                result += names[i];
            ++i;
        }
        return result;
    }

    TestFrame f{wxSize(700, 200)};
    wxPanel* host = nullptr;
};

}  // namespace

TEST_F(PriorityBoxSizerTest, GroupsHideInPriorityOrderAndComeBackWhenTheyFit)
{
    // The media settings panel's arrangement: three expanding groups of priorities 2, 3
    // and 1; the last one a sub-sizer of two 50-pixel windows.
    auto* sizer = new ZtPriorityBoxSizer(wxHORIZONTAL);
    wxPanel* a = group(100);
    wxPanel* b = group(100);
    auto* c = new wxBoxSizer(wxHORIZONTAL);
    c->Add(group(50));
    c->Add(group(50));
    sizer->Add(2, a, 1, wxEXPAND, 0);
    sizer->Add(3, b, 1, wxEXPAND, 0);
    sizer->Add(1, c, 1, wxEXPAND, 0);
    host->SetSizer(sizer);

    // Each needs 100 pixels; the minimum of all three is 300.
    const struct {
        int width;
        const char* shown;
    } steps[] = {
        {400, "ABC"}, {301, "ABC"}, {300, "AB"},  // equal to the minimum counts as too small
        {250, "AB"},  {200, "B"},   {100, "B"},   {40, "B"},  // the last group always stays
        {200, "B"},   {201, "AB"},  {300, "AB"},  {301, "ABC"}, {500, "ABC"},
    };
    for (const auto& step : steps) {
        layoutAt(step.width);
        EXPECT_EQ(shown(sizer, "ABC"), step.shown) << "width " << step.width;
    }

    // The box sizer placed what stayed: at 250 the two groups share the width.
    layoutAt(250);
    ASSERT_EQ(shown(sizer, "ABC"), "AB");
    EXPECT_EQ(a->GetPosition().x, 0);
    EXPECT_EQ(a->GetSize().x, 125);
    EXPECT_EQ(b->GetPosition().x, 125);
    EXPECT_EQ(b->GetSize().x, 125);
}

TEST_F(PriorityBoxSizerTest, WindowResizeDrivesTheSameLayout)
{
    // Through the window's own layout on a size change, as in a real frame.
    auto* sizer = new ZtPriorityBoxSizer(wxHORIZONTAL);
    sizer->Add(1, group(100), 0, 0, 0);
    sizer->Add(2, group(100), 0, 0, 0);
    host->SetSizer(sizer);
    host->SetSize(150, 40);
    host->Layout();
    EXPECT_EQ(shown(sizer, "AB"), "B");
    host->SetSize(250, 40);
    host->Layout();
    EXPECT_EQ(shown(sizer, "AB"), "AB");
}

TEST_F(PriorityBoxSizerTest, PlainItemsGoFirstAndStayHidden)
{
    auto* sizer = new ZtPriorityBoxSizer(wxHORIZONTAL);
    sizer->Add(1, group(100), 0, 0, 0);
    sizer->Add(group(50));  // the inherited Add: a plain item
    sizer->Add(2, group(100), 0, 0, 0);
    host->SetSizer(sizer);

    layoutAt(220);  // 250 needed
    EXPECT_EQ(shown(sizer, "APB"), "AB");
    layoutAt(1000);
    EXPECT_EQ(shown(sizer, "APB"), "AB") << "the sizer never shows a plain item again";
    sizer->GetItem(1)->Show(true);
    layoutAt(1000);
    EXPECT_EQ(shown(sizer, "APB"), "APB") << "shown by its owner, it stays while it fits";
}

TEST_F(PriorityBoxSizerTest, EqualPrioritiesLeaveAndReturnEarliestFirst)
{
    auto* sizer = new ZtPriorityBoxSizer(wxHORIZONTAL);
    sizer->Add(1, group(100), 0, 0, 0);
    sizer->Add(1, group(100), 0, 0, 0);
    sizer->Add(5, group(100), 0, 0, 0);
    host->SetSizer(sizer);

    layoutAt(250);
    EXPECT_EQ(shown(sizer, "XYZ"), "YZ");
    layoutAt(150);
    EXPECT_EQ(shown(sizer, "XYZ"), "Z");
    layoutAt(250);
    EXPECT_EQ(shown(sizer, "XYZ"), "XZ");
    layoutAt(350);
    EXPECT_EQ(shown(sizer, "XYZ"), "XYZ");
}

TEST_F(PriorityBoxSizerTest, SpacersAndVerticalOrientation)
{
    auto* sizer = new ZtPriorityBoxSizer(wxVERTICAL);
    sizer->Add(3, group(20, 60), 0, 0, 0);
    ZtPrioritySizerItem* spacer = sizer->AddSpacer(1, 30);
    EXPECT_EQ(spacer->getPriority(), 1);
    EXPECT_EQ(spacer->GetMinSize(), wxSize(30, 30));
    sizer->Add(2, group(20, 60), 0, 0, 0);
    host->SetSizer(sizer);

    layoutAt(40, 150);  // 150 needed: the spacer goes
    EXPECT_EQ(shown(sizer, "ASB"), "AB");
    layoutAt(40, 100);
    EXPECT_EQ(shown(sizer, "ASB"), "A");
    layoutAt(40, 151);
    EXPECT_EQ(shown(sizer, "ASB"), "ASB");
}

TEST_F(PriorityBoxSizerTest, PredictedMinimumMatchesTheBoxSizer)
{
    // Uneven proportions, where rounding shows: the minimum predicted for a hidden item
    // must be the one the box sizer finds once it is shown, or the pass would flip it.
    auto* sizer = new ZtPriorityBoxSizer(wxHORIZONTAL);
    sizer->Add(1, group(101), 3, wxEXPAND, 0);
    sizer->Add(2, group(37), 2, wxEXPAND | wxLEFT, 3);
    sizer->Add(3, group(13), 0, 0, 0);
    sizer->Add(4, group(55), 7, wxEXPAND, 0);
    host->SetSizer(sizer);
    layoutAt(600);
    ASSERT_EQ(shown(sizer, "ABCD"), "ABCD");
    EXPECT_EQ(sizer->minimumWith(nullptr), sizer->CalcMin().x);

    for (size_t i = 0; i < 4; ++i) {
        wxSizerItem* item = sizer->GetItem(i);
        item->Show(false);
        const int predicted = sizer->minimumWith(item);
        item->Show(true);
        EXPECT_EQ(predicted, sizer->CalcMin().x) << "item " << i;
    }
}

TEST_F(PriorityBoxSizerTest, AddingLinksWindowsToTheSizer)
{
    auto* sizer = new ZtPriorityBoxSizer(wxHORIZONTAL);
    wxPanel* window = group(10);
    auto* made = new ZtPrioritySizerItem(4, group(10), 0, 0, 0);
    EXPECT_EQ(sizer->Add(made), made);
    ZtPrioritySizerItem* item = sizer->Add(2, window, 1, wxALL, 4);
    EXPECT_EQ(item->getPriority(), 2);
    EXPECT_EQ(item->GetProportion(), 1);
    EXPECT_EQ(item->GetBorder(), 4);
    EXPECT_EQ(window->GetContainingSizer(), sizer);
    EXPECT_EQ(made->GetWindow()->GetContainingSizer(), sizer);
    host->SetSizer(sizer);
    layoutAt(1);
    EXPECT_EQ(shown(sizer, "MW"), "M") << "the more important one stays";
}
