// The overlay scroll bar on a real ScrollPanel with 1000 pixels of content in a
// 100-pixel view: picker geometry and painting, positioning with its flags and events,
// the visibility rules, dragging, track clicks, the wheel and its routing, and automatic
// scrolling while a press inside the view is dragged past its edge.
#include "ScrollTestSupport.h"
#include "core/GlobalEventManager.h"
#include "support/GuiTestHelpers.h"

#include <gtest/gtest.h>
#include <wx/sizer.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

using namespace zt::test;

namespace {

// Checks the scroll bar from three sides: the picker it paints, the position it holds, and the
// events and content movement that follow from a new position. Position changes are queued as
// events, so tests pump events or wait before they look at the content. Input comes partly from
// synthetic events and partly from the real pointer, and several tests rely on the difference,
// since the bar notices when the real button is up. Later tests cover the shared registry that
// decides which view gets the wheel.
const wxColour kPicker(202, 202, 202);

class ScrollBarTest : public ::testing::Test, public ScrollFixture {
protected:
    // The 25 rows make up the 1000 pixels of content that the numbers below are based on.
    ScrollBarTest() { fill(25); }

    // Rows of the bar that show the picker colour.
    std::pair<int, int> pickerRows()
    {
        // Looks at column 8, the middle of the 16-pixel bar, and returns the first and last picker
        // row, both inclusive. Without a picker the result is -1, -1.
        const wxImage image = renderWindow(bar);
        int first = -1, last = -1;
        for (int y = 0; y < image.GetHeight(); ++y)
            if (near(pixel(image, 8, y), kPicker)) {
                if (first < 0)
                    first = y;
                last = y;
            }
        return {first, last};
    }
};

}  // namespace

TEST_F(ScrollBarTest, PickerHasAMinimumLengthAndMovesAlongTheTrack)
{
    ASSERT_EQ(panel->getScrollSize().y, 1000);
    ASSERT_EQ(panel->getScrollViewSize().y, 100);
    EXPECT_TRUE(bar->IsShown());
    EXPECT_EQ(bar->GetSize(), wxSize(16, 100));
    EXPECT_EQ(bar->getTrackRect(), wxRect(0, 0, 16, 100));

    EXPECT_EQ(pickerRows(), std::make_pair(0, 31)) << "10 pixels by proportion, drawn 32 long";
    EXPECT_EQ(bar->getPickerRect(), wxRect(0, 0, 16, 32));
    // The picker's fair share is 100 * 100 / 1000 = 10 pixels but it is drawn 32 long. The 22
    // extra pixels are taken off the track: 100 - 22 = 78.
    EXPECT_DOUBLE_EQ(bar->getEffectiveTrackLength(), 78);

    bar->setScrollPosition(450, ScrollBar::SCROLL_TOP);
    EXPECT_EQ(pickerRows(), std::make_pair(34, 65));  // (100 - 32) / 900 * 450 = 34
    // At the end of the content the picker's last row is the last row of the track: 900 * 68 / 900
    // = 68, plus 32 rows.
    bar->setScrollPosition(900, ScrollBar::SCROLL_TOP);
    EXPECT_EQ(pickerRows(), std::make_pair(68, 99));
}

TEST_F(ScrollBarTest, PositionIsClampedAndEveryChangeIsAnnouncedOnce)
{
    // The panel's own handler stops the event; a log bound later on the bar runs first.
    EventLog log(bar, {SCROLLBAR_UPDATED});
    // The largest position is the content minus the view, 1000 - 100 = 900.
    bar->setScrollPosition(5000, ScrollBar::SCROLL_TOP);
    EXPECT_EQ(bar->getScrollPosition(), 900);
    EXPECT_TRUE(log.events.empty()) << "queued on the bar, not processed at once";
    pumpEvents(20);
    ASSERT_EQ(log.events.size(), 1u);
    EXPECT_EQ(log.events[0].id, 100);
    EXPECT_EQ(log.events[0].intValue, 900);
    EXPECT_EQ(log.events[0].object, bar);
    EXPECT_TRUE(contentFollows());
    EXPECT_EQ(panel->getContentPanel()->GetPosition().y, -900);

    log.clear();
    // The request is clamped to 900, where the bar already is, so nothing is announced.
    bar->setScrollPosition(5000, ScrollBar::SCROLL_TOP);
    pumpEvents(20);
    EXPECT_TRUE(log.events.empty()) << "no change, no event";
}

TEST_F(ScrollBarTest, PositioningFlags)
{
    struct Case {
        int start, target, flags, expected;
    };
    // The view covers 400 to 500 at the start, so with SCROLL_IF_HIDDEN 450 does not move it and
    // 550 does. Centring subtracts half the view (700 - 50 = 650), bottom the whole view (700 -
    // 100 = 600). Results outside the range are clamped: 30 - 50 becomes 0, and 980 - 50 = 930
    // becomes 900.
    const Case cases[] = {
        {400, 450, ScrollBar::SCROLL_IF_HIDDEN, 400},
        {400, 550, ScrollBar::SCROLL_IF_HIDDEN, 550},
        {400, 700, ScrollBar::SCROLL_CENTRE, 650},
        {400, 700, ScrollBar::SCROLL_BOTTOM, 600},
        {400, 700, ScrollBar::SCROLL_TOP, 700},
        {400, 30, ScrollBar::SCROLL_CENTRE, 0},
        {400, 980, ScrollBar::SCROLL_IF_HIDDEN | ScrollBar::SCROLL_CENTRE, 900},
    };
    for (const Case& c : cases) {
        // Puts the bar back to the starting position, since the previous case has moved it.
        bar->setScrollPosition(c.start, ScrollBar::SCROLL_TOP);
        bar->setScrollPosition(c.target, c.flags);
        EXPECT_EQ(bar->getScrollPosition(), c.expected)
            << "from " << c.start << " to " << c.target << " flags " << c.flags;
    }
    // Relative moves are clamped in the same way.
    bar->addScrollPosition(-5000);
    EXPECT_EQ(bar->getScrollPosition(), 0);
    bar->addScrollPosition(120);
    EXPECT_EQ(bar->getScrollPosition(), 120);
}

TEST_F(ScrollBarTest, ResetSetCurAndAutoscrollKeepTheirContracts)
{
    EventLog log(bar, {SCROLLBAR_UPDATED});
    // Takes the value as it is and sends no event, unlike setScrollPosition.
    bar->setCurScrollPos(4000);
    EXPECT_EQ(bar->getScrollPosition(), 4000) << "taken over unclamped";
    pumpEvents(20);
    EXPECT_TRUE(log.events.empty());

    // Going back to 0 is announced, so the content can follow.
    bar->reset();
    EXPECT_EQ(bar->getScrollPosition(), 0);
    pumpEvents(20);
    ASSERT_EQ(log.events.size(), 1u);
    EXPECT_EQ(log.events[0].intValue, 0);

    bar->setScrollPosition(450, ScrollBar::SCROLL_TOP);
    // The content doubles to 2000 pixels; the owner asks at once, before any repaint.
    for (int i = 0; i < 25; ++i)
        panel->getContentPanel()->GetSizer()->Add(
            new wxPanel(panel->getContentPanel(), wxID_ANY, wxDefaultPosition, wxSize(150, 40)));
    // The position is scaled with the content length: 450 / 1000 * 2000 = 900. Scaling by the
    // scrollable distance, 900 to 1900, would give 950 instead.
    bar->refreshWithAutoscroll();
    EXPECT_EQ(bar->getScrollPosition(), 900) << "the same relative position";
}

TEST_F(ScrollBarTest, BarWindowIsShownOnlyWhileTheContentIsLonger)
{
    // Equal lengths leave nothing to scroll, so the bar disappears and a requested position of 50
    // ends as 0.
    panel->setScrollSize(wxSize(-1, 100));
    panel->refresh();
    EXPECT_FALSE(bar->IsShown()) << "content as long as the view";
    bar->setScrollPosition(50, ScrollBar::SCROLL_TOP);
    EXPECT_EQ(bar->getScrollPosition(), 0);
    // The bar is hidden, so its drawing code is called directly on a separate surface.
    const wxImage image = renderWith(wxSize(16, 100), [this](wxDC& dc) { bar->draw(dc); });
    EXPECT_EQ(countPixels(image, wxRect(0, 0, 16, 100), kPicker), 0) << "no picker";

    // One pixel more than the view is enough to bring the bar back.
    panel->setScrollSize(wxSize(-1, 101));
    panel->refresh();
    EXPECT_TRUE(bar->IsShown());
}

TEST_F(ScrollBarTest, PickerShowsAWhileOnceItIsNoLongerPermanent)
{
    // From here the picker is no longer permanent and stays invisible until something shows it.
    bar->setAllwaysVisible(false);
    EXPECT_EQ(pickerRows().first, -1);
    bar->setScrollPosition(200, ScrollBar::SCROLL_TOP);
    EXPECT_TRUE(bar->isPickerShown());
    EXPECT_NE(pickerRows().first, -1);

    // A timer with the same owner and id delivers the same event as the bar's own, so the test
    // does not have to wait for it.
    wxTimer hide(bar, ScrollBar::HIDE_TIMER_ID);
    hide.Notify();  // what the hide timer does after two seconds
    EXPECT_EQ(pickerRows().first, -1);

    sendMouse(bar, wxEVT_MOTION, wxPoint(8, 50));
    EXPECT_NE(pickerRows().first, -1) << "moving over the bar shows it";

    bar->setAllwaysHide(true);
    EXPECT_EQ(pickerRows().first, -1);
    // The hide setting from above is still on, which shows the precedence of the two.
    bar->setAllwaysVisible(true);
    EXPECT_NE(pickerRows().first, -1) << "permanent visibility wins";
}

TEST_F(ScrollBarTest, ClickOnTheTrackCentresTheViewOnThatPoint)
{
    // Row 50 is below the picker, which covers rows 0 to 31, so this is a press on the bare track.
    // The 11 pixels subtracted in the sum below are half of the 22 by which the picker is drawn
    // too long.
    sendMouse(bar, wxEVT_LEFT_DOWN, wxPoint(8, 50), true);
    // (50 - (100 - 78) / 2) * 1000 / 78 = 500, centred: 450.
    EXPECT_EQ(bar->getScrollPosition(), 450);
    // A press on the track also starts a drag, which lasts until the release.
    EXPECT_TRUE(bar->isDragging());
    sendMouse(bar, wxEVT_LEFT_UP, wxPoint(8, 50));
    EXPECT_FALSE(bar->isDragging());
    EXPECT_TRUE(contentFollows());

    // A press soon after the last one arrives as a double click alone: the end of the
    // track, (89 - 11) * 1000 / 78 = 1000, centred and held inside the content: 900.
    sendMouse(bar, wxEVT_LEFT_DCLICK, wxPoint(8, 89), true);
    EXPECT_EQ(bar->getScrollPosition(), 900);
    EXPECT_TRUE(bar->isDragging());
    sendMouse(bar, wxEVT_LEFT_UP, wxPoint(8, 89));
    EXPECT_FALSE(bar->isDragging());
}

TEST_F(ScrollBarTest, DraggingThePickerScrollsTheContent)
{
    // Row 16 is inside the picker, so the press grabs it instead of jumping as a track press does.
    movePointerTo(screenPoint(bar, wxPoint(8, 16)));
    wxUIActionSimulator sim;
    sim.MouseDown();
    ASSERT_TRUE(waitUntil([&] { return bar->isDragging(); }));
    EXPECT_EQ(bar->getScrollPosition(), 0) << "grabbing the picker does not jump";
    // 44 * 1000 / 78 is about 564; minus half the view that leaves 514.
    movePointerTo(screenPoint(bar, wxPoint(8, 55)));
    // The pointer stands for the view's centre: (55 - (100 - 78) / 2) * 1000 / 78 - 100 / 2.
    EXPECT_TRUE(waitUntil([&] { return bar->getScrollPosition() == 514; }))
        << bar->getScrollPosition();
    // The drag goes on although the pointer has left the bar, and the position stops at the
    // largest value.
    movePointerTo(screenPoint(bar, wxPoint(8, 250)));  // past the end, outside the bar
    EXPECT_TRUE(waitUntil([&] { return bar->getScrollPosition() == 900; }));
    sim.MouseUp();
    EXPECT_TRUE(waitUntil([&] { return !bar->isDragging(); }));
    EXPECT_TRUE(contentFollows());
}

TEST_F(ScrollBarTest, LostReleaseIsNoticedAtTheNextMotion)
{
    // The number of catchers before the press is the reference: a drag registers at least one
    // more, and it has to be gone again when the drag ends.
    const size_t catchers = GlobalEventManager::size();
    // A press whose release never reaches the program (the real button is up).
    sendMouse(bar, wxEVT_LEFT_DOWN, wxPoint(8, 10), true);
    EXPECT_TRUE(bar->isDragging());
    EXPECT_GT(GlobalEventManager::size(), catchers);
    // The motion happens over another window, and the bar still learns from it that the button is
    // no longer down.
    sendMouse(f.panel, wxEVT_MOTION, wxPoint(300, 200), true);
    EXPECT_FALSE(bar->isDragging());
    EXPECT_FALSE(bar->isPressed());
    EXPECT_EQ(GlobalEventManager::size(), catchers);
}

TEST_F(ScrollBarTest, WheelStepsAndRemainders)
{
    bar->setScrollPosition(300, ScrollBar::SCROLL_TOP);
    ASSERT_TRUE(contentFollows());
    // Rows are 40 pixels high, so row 8 covers 320 to 360, inside the view of 300 to 400.
    wxWindow* row = rows[8];  // visible at position 300
    int seenByView = 0;
    row->Bind(wxEVT_MOUSEWHEEL, [&](wxMouseEvent&) { ++seenByView; });

    struct Case {
        int rotation, delta, lines, position, remainder;
    };
    // The cases build on each other: each starts with the position and remainder the one before it
    // left. A turn of 60 out of 120 moves nothing and is kept; the next 60 completes a step of 3 *
    // 10 = 30 pixels.
    const Case cases[] = {
        {120, 120, 3, 270, 0},   // one step toward the start: 3 lines of 10 pixels
        {-120, 120, 3, 300, 0},  // toward the end
        {60, 120, 3, 300, 60},   // half a step waits
        {60, 120, 3, 270, 0},    // the other half completes it
        {-360, 120, 1, 300, 0},  // three steps of one line
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(wheel(row, c.rotation, c.delta, c.lines));
        // The position is read straight after the wheel event, without pumping, because the bar
        // updates its own number at once.
        EXPECT_EQ(bar->getScrollPosition(), c.position) << "rotation " << c.rotation;
        EXPECT_EQ(bar->getWheelRemainder(), c.remainder);
    }
    EXPECT_EQ(seenByView, 0) << "the bar consumes the wheel";
    EXPECT_TRUE(contentFollows());
}

TEST_F(ScrollBarTest, WheelPassesToTheViewWhenTheBarMustLeaveItAlone)
{
    bar->setScrollPosition(300, ScrollBar::SCROLL_TOP);
    ASSERT_TRUE(contentFollows());
    wxWindow* row = rows[8];
    int seenByView = 0;
    row->Bind(wxEVT_MOUSEWHEEL, [&](wxMouseEvent&) { ++seenByView; });

    // Each modifier is tried alone, and none of the three turns may move the bar.
    for (int modifier : {wxMOD_CONTROL, wxMOD_SHIFT, wxMOD_ALT})
        wheel(row, 120, 120, 3, modifier);
    EXPECT_EQ(seenByView, 3) << "modified turns reach the view (zoom and the like)";
    wheel(row, 120, 120, 3, 0, wxMOUSE_WHEEL_HORIZONTAL);
    EXPECT_EQ(seenByView, 4) << "sideways turns are not the vertical bar's";

    // Locking is done per bar, and the matching unlock has to follow or the wheel at the end of
    // this test would not scroll.
    ScrollBar::lockScrollBar(bar);
    wheel(row, 120);
    EXPECT_EQ(seenByView, 5) << "a locked bar leaves the wheel alone";
    ScrollBar::unlockScrollBar(bar);
    EXPECT_EQ(bar->getScrollPosition(), 300);

    auto* outside = new wxPanel(f.panel, wxID_ANY, wxPoint(250, 150), wxSize(50, 50));
    int seenOutside = 0;
    outside->Bind(wxEVT_MOUSEWHEEL, [&](wxMouseEvent&) { ++seenOutside; });
    // Lets the new panel settle before the wheel is turned over it.
    pumpEvents(20);
    wheel(outside, 120);
    EXPECT_EQ(seenOutside, 1);
    EXPECT_EQ(bar->getScrollPosition(), 300) << "the pointer is not over the view";

    // One step of three lines takes 300 to 270.
    wheel(bar, 120);
    EXPECT_EQ(bar->getScrollPosition(), 270) << "over the bar inside the panel it scrolls";
}

TEST_F(ScrollBarTest, WheelGoesToTheViewInTheTopmostWindowUnderThePointer)
{
    bar->setScrollPosition(300, ScrollBar::SCROLL_TOP);
    // A popup-like frame with its own scroll panel, right over the first one.
    auto* popup = new wxFrame(f.frame, wxID_ANY, "popup", panel->GetScreenPosition(), wxSize(200, 100),
                              wxFRAME_FLOAT_ON_PARENT | wxBORDER_NONE);
    auto* upper = new ScrollPanel(popup, wxPoint(0, 0), wxSize(200, 100), 100);
    // The size is set by hand, so the second bar has something to scroll without any rows.
    upper->setScrollSize(wxSize(-1, 1000));
    showAndWait(popup);
    upper->refresh();
    const wxPoint over = screenCentre(upper);
    movePointerTo(over);
    EXPECT_TRUE(upper->getScrollBar()->isResponsibleOnPos(over));
    EXPECT_FALSE(bar->isResponsibleOnPos(over));
    // Both views lie under the point; being found there is not enough, since just the topmost one
    // is responsible.
    EXPECT_EQ(ScrollBar::getScrollElementsOnPos(over).size(), 2u);

    // One step toward the end moves the upper view from 0 to 30.
    wheel(upper, -120);
    EXPECT_EQ(upper->getScrollBar()->getScrollPosition(), 30);
    EXPECT_EQ(bar->getScrollPosition(), 300) << "the view behind stays put";

    popup->Hide();
    EXPECT_TRUE(bar->isResponsibleOnPos(over)) << "hidden views are not under the pointer";
    popup->Destroy();
}

namespace {

// A view that is a plain window, for bars placed beside their view.
struct PlainView : wxPanel, Scrollable {
    // Reports a view of 100 pixels and a content of 1000, and ignores scroll calls, so the
    // position exists in the bar alone.
    PlainView(wxWindow* parent, wxPoint pos) : wxPanel(parent, wxID_ANY, pos, wxSize(100, 100)) {}
    wxSize getScrollViewSize() override { return GetSize(); }
    wxSize getScrollSize() override { return wxSize(-1, 1000); }
    void scroll(int) override {}
};

}  // namespace

TEST_F(ScrollBarTest, RegistryRefusesASecondBarAndIgnorableWindows)
{
    const size_t elements = ScrollBar::scrollElements.size();
    auto* second = new ScrollBar(f.panel, 5);
    // The refusal shows in two places: the new bar has no view, and the registry has not grown.
    second->setScrollObject(panel, true);
    EXPECT_EQ(second->getScrollable(), nullptr) << "the panel already has a bar";
    EXPECT_EQ(ScrollBar::scrollElements.size(), elements);

    auto* plain = new PlainView(f.panel, wxPoint(250, 10));
    // While the window is on the ignore list the binding is refused; the same call succeeds once
    // it has been taken off.
    ScrollBar::addIgnorable(plain);
    second->setScrollObject(plain, true);
    EXPECT_EQ(second->getScrollable(), nullptr) << "ignorable windows get no bar";
    ScrollBar::removeIgnorable(plain);
    second->setScrollObject(plain, true);
    EXPECT_EQ(second->getScrollable(), plain);
    EXPECT_EQ(ScrollBar::scrollElements.size(), elements + 1);
    // Deleting the bar removes the entry of a view that is still alive.
    delete second;
    EXPECT_EQ(ScrollBar::scrollElements.size(), elements) << "the bar takes its view along";
}

TEST_F(ScrollBarTest, IgnorableWindowOnTopTakesTheWheelAway)
{
    bar->setScrollPosition(300, ScrollBar::SCROLL_TOP);
    auto* cover = new wxFrame(f.frame, wxID_ANY, "cover", panel->GetScreenPosition(), wxSize(100, 50),
                              wxFRAME_FLOAT_ON_PARENT | wxBORDER_NONE);
    showAndWait(cover);
    const wxPoint overCover = cover->GetScreenPosition() + wxPoint(20, 20);
    movePointerTo(overCover);
    EXPECT_TRUE(bar->isResponsibleOnPos(overCover))
        << "not registered, the cover leaves the view as the only element at the point";
    // Once listed, the cover counts as lying on top of the view, so the bar gives up the point.
    ScrollBar::addIgnorable(cover);
    EXPECT_FALSE(bar->isResponsibleOnPos(overCover));
    wheel(cover, 120);
    EXPECT_EQ(bar->getScrollPosition(), 300);
    // The cover leaves the list before it is destroyed, so no entry outlives the window.
    ScrollBar::removeIgnorable(cover);
    cover->Destroy();
}

TEST_F(ScrollBarTest, ViewDestroyedBeforeItsBarLeavesTheRegistry)
{
    auto* view = new PlainView(f.panel, wxPoint(250, 10));
    auto* beside = new ScrollBar(f.panel, 9, wxPoint(350, 10), wxSize(16, 100));
    beside->setWidth(16, 16);
    beside->setScrollObject(view, true);
    const size_t withView = ScrollBar::scrollElements.size();
    // The view goes first here, the reverse of deleting the bar. The registry entry has to go and
    // the bar has to forget its pointer.
    delete view;
    EXPECT_EQ(ScrollBar::scrollElements.size(), withView - 1);
    EXPECT_EQ(beside->getScrollable(), nullptr);
    // Without a view there is nothing to scroll, so the position stays 0.
    beside->setScrollPosition(100, ScrollBar::SCROLL_TOP);
    EXPECT_EQ(beside->getScrollPosition(), 0);
    // This point lay inside the deleted view, which covered 250 to 350 across and 10 to 110 down.
    const wxPoint where = f.panel->ClientToScreen(wxPoint(300, 60));
    EXPECT_TRUE(ScrollBar::getScrollElementsOnPos(where).empty());
}

TEST_F(ScrollBarTest, HoldingAPressAboveTheViewScrollsTowardTheStart)
{
    bar->setScrollPosition(500, ScrollBar::SCROLL_TOP);
    pumpEvents(20);
    // Row 13 covers 520 to 560 and is visible at position 500. The press has to begin inside the
    // view for the scrolling to start later.
    movePointerTo(screenCentre(rows[13]));
    wxUIActionSimulator sim;
    sim.MouseDown();
    ASSERT_TRUE(waitUntil([&] { return bar->isPressed(); }));
    // 20 pixels above the view's top edge: d = 24, steps of 24 / 5 + 15 = 19 pixels.
    movePointerTo(panel->GetScreenPosition() + wxPoint(50, -20));
    ASSERT_TRUE(waitUntil([&] { return bar->getScrollPosition() < 500; }));
    sim.MouseUp();
    // The release is a real one and takes time to arrive; reading the position earlier could catch
    // a step still under way.
    ASSERT_TRUE(waitUntil([&] { return !wxGetMouseState().LeftIsDown(); }));
    pumpEvents(50);
    const int stopped = bar->getScrollPosition();
    // How many steps ran depends on timing, so the test checks that the distance is a whole number
    // of 19-pixel steps.
    EXPECT_EQ((500 - stopped) % 19, 0) << stopped;
    // Waits long enough for further steps to show if the scrolling had not stopped.
    pumpEvents(450);
    EXPECT_EQ(bar->getScrollPosition(), stopped) << "the release ends the scrolling";
}

TEST_F(ScrollBarTest, PressInsideTheViewStillReachesTheView)
{
    int pressesOnRow = 0;
    // Counts the press and skips it, so that handling goes on after the row has seen it.
    rows[1]->Bind(wxEVT_LEFT_DOWN, [&](wxMouseEvent& e) { ++pressesOnRow; e.Skip(); });
    movePointerTo(screenCentre(rows[1]));
    // One press serves both sides: the row receives it and the bar notes that a press began inside
    // its view.
    sendMouse(rows[1], wxEVT_LEFT_DOWN, wxPoint(10, 10), true);
    EXPECT_EQ(pressesOnRow, 1);
    EXPECT_TRUE(bar->isPressed());
    // The press was synthetic, so at the next motion the bar finds the real button up and drops
    // its pressed state.
    sendMouse(rows[1], wxEVT_MOTION, wxPoint(10, 10), true);  // the real button is up
    EXPECT_FALSE(bar->isPressed());
}
