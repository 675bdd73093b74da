// The scroll panel: bar or right margin, content moved with the bar, shrinking content,
// a fixed content size and scrolling the focused control into view.
#include "ScrollTestSupport.h"
#include "support/GuiTestHelpers.h"
#include "support/PrivateDisplay.h"

#include <gtest/gtest.h>

using namespace zt::test;

namespace {

// GoogleTest builds a new fixture for every test, so each one starts with an empty panel at
// position 0 and calls fill() with the number of rows it needs.
class ScrollPanelTest : public ::testing::Test, public ScrollFixture {};

}  // namespace

TEST_F(ScrollPanelTest, ShortContentShowsTheMarginInsteadOfTheBar)
{
    // Two rows of 40 pixels make 80, less than the view height of 100, so there is nothing to
    // scroll.
    fill(2);
    EXPECT_FALSE(bar->IsShown());
    wxPanel* margin = panel->getRightMarginPanel();
    EXPECT_TRUE(margin->IsShown());
    EXPECT_EQ(margin->GetSize().x, 24);
    EXPECT_EQ(margin->GetPosition().x, 200 - 24);
    EXPECT_EQ(panel->getViewPanel()->GetSize().x, 200 - 24);

    // Without the margin its 24 pixels go back to the view, which grows from 176 to the full 200.
    panel->setKeepRightMargin(false);
    panel->refresh();
    EXPECT_FALSE(margin->IsShown());
    EXPECT_EQ(panel->getViewPanel()->GetSize().x, 200);
}

TEST_F(ScrollPanelTest, TallContentShowsTheBarAndScrollsTheContentPanel)
{
    fill(25);
    EXPECT_TRUE(bar->IsShown());
    EXPECT_FALSE(panel->getRightMarginPanel()->IsShown());
    EXPECT_EQ(bar->GetPosition().x, 200 - 16);
    EXPECT_EQ(panel->getViewPanel()->GetSize(), wxSize(200 - 16, 100));

    // A rotation of -240 is two notches of the default delta 120. The expected 60 means 30 pixels
    // a notch, with negative turns going down.
    wheel(rows[1], -240);
    EXPECT_EQ(bar->getScrollPosition(), 60);
    EXPECT_TRUE(contentFollows());
    // Every row keeps its height, also those below the view.
    EXPECT_EQ(rows[24]->GetPosition().y, 24 * 40);
    EXPECT_EQ(rows[24]->GetSize().y, 40);
    // Row 2 starts at 80 in the content. With the content moved up by 60 it appears 20 pixels
    // below the top of the view.
    EXPECT_EQ(panel->getContentPanel()->GetPosition().y + rows[2]->GetPosition().y, 80 - 60);
}

TEST_F(ScrollPanelTest, BurstOfPositionsEndsAtTheLatest)
{
    fill(25);
    // Both requests are made before events run, so the content must still be at 0 and then end at
    // the later target, 300.
    panel->scrollTo(100, ScrollBar::SCROLL_TOP);
    panel->scrollTo(300, ScrollBar::SCROLL_TOP);
    EXPECT_EQ(panel->getContentPanel()->GetPosition().y, 0) << "nothing moved before the events";
    pumpEvents(30);
    EXPECT_EQ(panel->getContentPanel()->GetPosition().y, -300);
}

TEST_F(ScrollPanelTest, ShrunkenContentIsPulledBackByScrollZero)
{
    fill(25);
    // 900 is the furthest position for 25 rows: 1000 pixels of content less the 100 of the view.
    panel->scrollTo(900, ScrollBar::SCROLL_TOP);
    pumpEvents(20);
    // The pointer is dropped together with its window, because rows.back() is used again below.
    // The 15 rows left are 600 pixels high, so 900 now lies beyond the end at 500.
    for (int i = 0; i < 10; ++i) {
        rows.back()->Destroy();
        rows.pop_back();
    }
    pumpEvents(20);
    panel->scroll(0);
    panel->refresh();
    EXPECT_EQ(bar->getScrollPosition(), 600 - 100);
    EXPECT_TRUE(contentFollows());
    EXPECT_EQ(panel->getContentPanel()->GetPosition().y + rows.back()->GetPosition().y + 40, 100)
        << "the last row sits at the bottom of the view";
}

TEST_F(ScrollPanelTest, FixedScrollSizeOverridesTheContent)
{
    fill(3);
    EXPECT_EQ(panel->getScrollSize().y, 120);
    // A component of -1 leaves that direction to the content, so (-1, -1) below brings back the
    // three rows' 120 pixels.
    panel->setScrollSize(wxSize(-1, 500));
    EXPECT_EQ(panel->getScrollSize().y, 500);
    panel->refresh();
    EXPECT_TRUE(bar->IsShown());
    panel->setScrollSize(wxSize(-1, -1));
    EXPECT_EQ(panel->getScrollSize().y, 120);
}

TEST_F(ScrollPanelTest, ScrollToFocusCentresAHiddenControlAndLeavesAVisibleOne)
{
    startWindowManager();
    fill(25);
    // The focus has to have arrived before scrollToFocus() is called, so this waits until
    // FindFocus() reports the window.
    auto focusOn = [](wxWindow* w) {
        w->SetFocus();
        return waitUntil([w] { return wxWindow::FindFocus() == w; });
    };
    ASSERT_TRUE(focusOn(rows[1]));
    panel->scrollToFocus(true);
    EXPECT_EQ(bar->getScrollPosition(), 0) << "bottom edge (80) already visible";

    // Row 10 covers 400 to 440, below the view. Passing true uses the bottom edge: 440 less half
    // the view height gives 390. Passing false then looks at the top edge, and 400 lies inside 390
    // to 490, so nothing moves.
    ASSERT_TRUE(focusOn(rows[10]));
    panel->scrollToFocus(true);
    EXPECT_EQ(bar->getScrollPosition(), 440 - 50) << "bottom edge centred";
    panel->scrollToFocus(false);
    EXPECT_EQ(bar->getScrollPosition(), 390) << "top edge 400 is visible";

    // A child of the frame's panel and so a sibling of the scroll panel; its focus must not move
    // the content.
    auto* outside = new wxPanel(f.panel, wxID_ANY, wxPoint(250, 150), wxSize(40, 40));
    ASSERT_TRUE(focusOn(outside));
    panel->scrollToFocus(false);
    EXPECT_EQ(bar->getScrollPosition(), 390) << "focus outside the content";
}

TEST_F(ScrollPanelTest, BackgroundColourReachesEveryPart)
{
    const wxColour colour(10, 80, 30);
    EXPECT_TRUE(panel->SetBackgroundColour(colour));
    EXPECT_EQ(bar->GetBackgroundColour(), colour);
    EXPECT_EQ(panel->getViewPanel()->GetBackgroundColour(), colour);
    EXPECT_EQ(panel->getContentPanel()->GetBackgroundColour(), colour);
    EXPECT_EQ(panel->getRightMarginPanel()->GetBackgroundColour(), colour);
}

TEST_F(ScrollPanelTest, DestroyedPanelsLeaveTheRegistry)
{
    // The list is static and the fixture's own scroll panel already exists, so the test compares
    // with the count before rather than with a fixed number.
    const size_t before = ScrollBar::scrollElements.size();
    auto* extra = new ScrollPanel(f.panel, wxPoint(220, 10), wxSize(100, 100), 100);
    EXPECT_EQ(ScrollBar::scrollElements.size(), before + 1);
    extra->Destroy();
    pumpEvents(20);
    EXPECT_EQ(ScrollBar::scrollElements.size(), before);
}
