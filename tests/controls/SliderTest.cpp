// The slider: range, clamping and the maximum user value, snapping and tick magnetism,
// the change events of presses, drags and setValue, and what it paints.
#include "ControlTestSupport.h"
#include "core/GlobalEventManager.h"
#include "controls/Slider.h"
#include "support/GuiTestHelpers.h"

#include <gtest/gtest.h>
#include <wx/uiaction.h>

using namespace zt::test;

namespace {

const wxColour kTrack(29, 29, 29);
const wxColour kBackground(40, 40, 40);  // TestFrame's panel

// Sliders belong to the frame's panel, which deletes them with the frame, so tests never delete
// what make() returns.
class SliderTest : public ::testing::Test {
protected:
    // A 116-pixel slider has a 100-pixel track starting at x = 8.
    Slider* make(bool snap, int width = 116)
    {
        // 31 is the window id that the tests expect in the recorded change events.
        auto* slider = new Slider(31, f.panel, wxPoint(10, 10), wxSize(width, 30), snap);
        slider->SetSize(width, 30);
        return slider;
    }
    // The y of 15 is the middle of the 30-pixel height. The last argument marks the left button as
    // held, which motion events need as well to continue a drag.
    static void pressAt(Slider* s, int x) { sendMouse(s, wxEVT_LEFT_DOWN, wxPoint(x, 15), true); }

    // Declared before the frame, so it is built first and destroyed last, after the frame and the
    // sliders in it.
    CatcherRouting routing;
    TestFrame f;
};

}  // namespace

TEST_F(SliderTest, NewSliderHasAnEmptyRangeAndNoThumb)
{
    Slider* s = make(false);
    EXPECT_EQ(s->getMinValue(), 0);
    EXPECT_EQ(s->getMaxValue(), 0);
    EXPECT_EQ(s->getValue(), 0);
    // The positions lie left of the window, left of the track, at its start, on it and beyond its
    // end. With minimum equal to maximum they must all give 0.
    for (int x : {-50, 0, 8, 60, 200})
        EXPECT_EQ(s->getValFromPos(x), 0);
    const wxImage image = renderWith(s->GetSize(), [s](wxDC& dc) { s->paint(dc); });
    EXPECT_EQ(countPixels(image, wxRect(0, 0, 116, 30), *wxWHITE), 0) << "no thumb";
    EXPECT_TRUE(near(pixel(image, 58, 14), kTrack)) << "the track is there";
    EXPECT_TRUE(near(pixel(image, 58, 2), kBackground));
}

TEST_F(SliderTest, ThumbSitsOnTheTrackAtTheValue)
{
    Slider* s = make(false);
    s->setRange(0, 200);
    for (long value : {0L, 100L, 200L}) {
        s->setValue(value, false);
        const wxImage image = renderWith(s->GetSize(), [s](wxDC& dc) { s->paint(dc); });
        // The start values lie outside the image, so the first white column replaces both. If
        // right is still -1 after the loop, no thumb was painted.
        int left = 1000, right = -1;
        for (int x = 0; x < 116; ++x)
            if (countPixels(image, wxRect(x, 0, 1, 30), *wxWHITE) > 0) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        // The track starts at 8 and has 100 pixels for 200 values, so value 100 belongs at x = 58
        // and value 200 at x = 108.
        const int centre = 8 + static_cast<int>(100.0 / 200 * value);
        ASSERT_GE(right, 0) << value;
        EXPECT_NEAR((left + right) / 2.0, centre, 1.5) << value;
        EXPECT_LE(right - left, 2 * Slider::KNOB_RADIUS);
        EXPECT_TRUE(near(pixel(image, 0, 0), kBackground)) << "outside the knob circle";
    }
    // The window paints the same picture.
    f.show();
    const wxImage painted = renderWindow(s);
    EXPECT_TRUE(near(pixel(painted, 58, 14), kTrack));
    EXPECT_EQ(countPixels(painted, wxRect(100, 0, 16, 30), *wxWHITE) > 0, true) << "thumb at 200";
}

TEST_F(SliderTest, SetRangeDoesNotClampUntilTheNextChange)
{
    Slider* s = make(false);
    s->setRange(0, 300);
    s->setValue(250, false);
    // Narrowing the range leaves 250 stored although it is now too large. validate() or the next
    // setValue() brings it into the range.
    s->setRange(0, 200);
    EXPECT_EQ(s->getValue(), 250);
    s->validate();
    EXPECT_EQ(s->getValue(), 200);
    s->setValue(-5, false);
    EXPECT_EQ(s->getValue(), 0);
}

TEST_F(SliderTest, SnappingToTicksPrefersTheEarlierTickOnATie)
{
    Slider* s = make(true);
    s->setRange(0, 10000);
    for (long t = 0; t <= 10000; t += 1000)
        s->addTick(t);
    struct Case {
        long in, stored;
    };
    // 1500 is 500 away from both neighbours and goes to the earlier one, while 1501 is 499 away
    // from 2000 and goes up. -300 ends at 0, which is the first tick as well as the minimum.
    for (const Case& c : {Case{1499, 1000}, Case{1500, 1000}, Case{1501, 2000}, Case{9999, 10000},
                          Case{-300, 0}}) {
        s->setValue(c.in, false);
        EXPECT_EQ(s->getValue(), c.stored) << "setValue(" << c.in << ")";
    }
}

TEST_F(SliderTest, NearestTickSearchStartsAtTheFirstTick)
{
    Slider* s = make(true);
    s->setRange(0, 5000);
    s->addTick(1000);
    s->addTick(2000);
    // Among the ticks 1000 is the nearest, 900 away. The start of the range is closer to 100 but
    // is not a candidate, since no tick was added there.
    s->setValue(100, false);
    EXPECT_EQ(s->getValue(), 1000) << "0 is no tick";

    Slider* t = make(true);
    t->setRange(30, 200);
    // The tick at 20 lies below the minimum of 30 and still takes part in the search. Snapping
    // comes before clamping, so 5 goes to 20 and then to 30.
    for (long tick : {20L, 100L, 200L})
        t->addTick(tick);
    t->setValue(5, false);
    EXPECT_EQ(t->getValue(), 30) << "snapped to 20, then clamped to the minimum";
}

TEST_F(SliderTest, TicksAttractTheValueWithinAboutFourPixels)
{
    Slider* s = make(false);
    s->setRange(0, 200);
    for (long tick : {0L, 100L, 200L})
        s->addTick(tick);
    EventLog log(f.panel, {SLIDER_CHANGED});
    // One pixel is worth two values here. 48 pixels give 96, which is 4 from the tick at 100 and
    // is pulled to it; 45 pixels give 90, which is 10 away and stays.
    pressAt(s, 8 + 48);  // maps to 96: within 8 values of the tick
    EXPECT_EQ(s->getValue(), 100);
    sendMouse(s, wxEVT_LEFT_UP, wxPoint(56, 15));
    pressAt(s, 8 + 45);  // maps to 90: too far
    EXPECT_EQ(s->getValue(), 90);
    sendMouse(s, wxEVT_LEFT_UP, wxPoint(53, 15));
    pumpEvents(20);
    // One event for each press; releasing at the same place adds none.
    ASSERT_EQ(log.count(SLIDER_CHANGED), 2u);
    EXPECT_EQ(log.events[0].id, 31);
    EXPECT_EQ(log.events[0].extraLong, 100);
    EXPECT_EQ(log.events[0].text, "Value changed by User");
    EXPECT_EQ(log.events[0].object, nullptr);
    EXPECT_EQ(log.events[1].extraLong, 90);
}

TEST_F(SliderTest, MaximumUserValueLimitsDragsAndSetValue)
{
    Slider* s = make(false);
    s->setRange(0, 200);
    s->setMaxUserVal(150);
    // 116 is past the end of the track at 108 and would give 200, so the result of 150 comes from
    // the user limit.
    pressAt(s, 116);
    EXPECT_EQ(s->getValue(), 150);
    sendMouse(s, wxEVT_LEFT_UP, wxPoint(116, 15));
    s->setValue(199, false);
    EXPECT_EQ(s->getValue(), 150);

    s->setMaxUserVal(-1);
    s->setValue(199, false);
    EXPECT_EQ(s->getValue(), 199) << "below the minimum: no limit";

    // A limit meaning "none" keeps that meaning when the range moves up.
    s->setRange(500, 900);
    s->setValue(900, false);
    EXPECT_EQ(s->getValue(), 900);
    EXPECT_LT(s->getMaxUserVal(), 500);
}

TEST_F(SliderTest, SetValueNotifiesOnlyWhenAskedEvenWithoutChange)
{
    Slider* s = make(false);
    s->setRange(0, 100);
    s->setValue(40, false);
    EventLog log(f.panel, {SLIDER_CHANGED});
    // The value is 40 already, yet asking for a notification queues one. The event carries the
    // value from the time of the call: it still says 40 when it is delivered, after the slider has
    // moved on to 60.
    s->setValue(40, true);
    s->setValue(60, false);
    EXPECT_TRUE(log.events.empty()) << "queued, not processed at once";
    pumpEvents(20);
    ASSERT_EQ(log.count(SLIDER_CHANGED), 1u);
    EXPECT_EQ(log.events[0].extraLong, 40);
}

TEST_F(SliderTest, DragFollowsThePointerAnywhereUntilTheReleaseAnywhere)
{
    Slider* s = make(false);
    s->setRange(0, 100);
    // The panel starts at x = 200 and the slider at 10. A pointer at 50 in the panel is therefore
    // at 240 in the slider, and one at -250 is at -60, past either end of the track from 8 to 108.
    auto* elsewhere = new wxPanel(f.panel, wxID_ANY, wxPoint(200, 100), wxSize(100, 100));
    f.show();
    // The count is compared with this starting value, so catchers registered by others do not
    // matter. The press adds two, and the release has to remove both.
    const size_t catchers = GlobalEventManager::size();
    EventLog log(f.panel, {SLIDER_CHANGED});

    pressAt(s, 8 + 30);
    EXPECT_EQ(s->getValue(), 30);
    EXPECT_EQ(GlobalEventManager::size(), catchers + 2) << "motion and release";
    sendMouse(s, wxEVT_LEAVE_WINDOW, wxPoint(200, 15), true);
    EXPECT_TRUE(s->isPressInside()) << "leaving keeps the drag";

    // Motion over another window, far right of the slider: the maximum.
    sendMouse(elsewhere, wxEVT_MOTION, wxPoint(50, 50), true);
    EXPECT_EQ(s->getValue(), 100);
    // Far left: the minimum.
    sendMouse(elsewhere, wxEVT_MOTION, wxPoint(-250, 50), true);
    EXPECT_EQ(s->getValue(), 0);
    // Motion without a button held does nothing, even during the drag.
    sendMouse(elsewhere, wxEVT_MOTION, wxPoint(50, 50), false);
    EXPECT_EQ(s->getValue(), 0);

    sendMouse(elsewhere, wxEVT_LEFT_UP, wxPoint(50, 50));
    EXPECT_FALSE(s->isPressInside());
    EXPECT_EQ(GlobalEventManager::size(), catchers);
    sendMouse(elsewhere, wxEVT_MOTION, wxPoint(50, 50), true);
    EXPECT_EQ(s->getValue(), 0) << "after the release nothing follows";
    pumpEvents(20);
    // The motion without a button and the motion after the release queued nothing.
    EXPECT_EQ(log.count(SLIDER_CHANGED), 3u) << "press and two drag steps";
}

TEST_F(SliderTest, MotionOverTheSliderIsAppliedByBothHandlers)
{
    Slider* s = make(false);
    s->setRange(0, 100);
    EventLog log(f.panel, {SLIDER_CHANGED});
    pressAt(s, 8 + 10);
    // This motion reaches both the slider's own handler and the catcher registered by the press.
    // Both set 20, and since setting an unchanged value notifies too, two events follow.
    sendMouse(s, wxEVT_MOTION, wxPoint(8 + 20, 15), true);
    EXPECT_EQ(s->getValue(), 20);
    sendMouse(s, wxEVT_LEFT_UP, wxPoint(8 + 20, 15));
    pumpEvents(20);
    EXPECT_EQ(log.count(SLIDER_CHANGED), 3u) << "one for the press, two for the motion";
}

// A press soon after the last one arrives as a double click alone: a press all the same.
TEST_F(SliderTest, APressThatArrivesAsADoubleClickSetsTheValueAndStartsADrag)
{
    Slider* s = make(false);
    s->setRange(0, 100);
    const size_t catchers = GlobalEventManager::size();
    // No plain press is sent before it, so the double click alone has to set the value and
    // register the catchers.
    sendMouse(s, wxEVT_LEFT_DCLICK, wxPoint(8 + 10, 15), true);
    EXPECT_EQ(s->getValue(), 10);
    EXPECT_EQ(GlobalEventManager::size(), catchers + 2) << "motion and release";
    sendMouse(s, wxEVT_MOTION, wxPoint(8 + 20, 15), true);
    EXPECT_EQ(s->getValue(), 20);
    sendMouse(s, wxEVT_LEFT_UP, wxPoint(8 + 20, 15));
    EXPECT_FALSE(s->isPressInside());
}

TEST_F(SliderTest, RealDragMovesTheValue)
{
    Slider* s = make(false);
    s->setRange(0, 100);
    f.show();
    movePointerTo(screenPoint(s, wxPoint(8 + 20, 15)));
    wxUIActionSimulator sim;
    sim.MouseDown();
    // Simulated input arrives through the event loop, so each step waits for its effect. Moving on
    // before the press was handled could lose the value at the first point.
    ASSERT_TRUE(waitUntil([&] { return s->getValue() == 20; }));
    movePointerTo(screenPoint(s, wxPoint(8 + 70, 15)));
    EXPECT_TRUE(waitUntil([&] { return s->getValue() == 70; }));
    sim.MouseUp();
    EXPECT_TRUE(waitUntil([&] { return !s->isPressInside(); }));
}

TEST_F(SliderTest, TicksAreDrawnInsideTheRangeOnly)
{
    Slider* s = make(true);
    // The light background keeps the dark ticks well apart from it; the panel's own 40 is close to
    // the track's 29.
    s->SetBackgroundColour(wxColour(200, 200, 200));
    s->setRange(0, 100);
    for (long tick : {0L, 50L, 100L})
        s->addTick(tick);
    const wxImage image = renderWith(s->GetSize(), [s](wxDC& dc) { s->paint(dc); });
    // 15 - 2 - 3 gives row 10. The middle tick crosses it at x = 58, and it must be the one dark
    // pixel in the row.
    const int above = 30 / 2 - 2 - 3;  // a row just above the track
    EXPECT_TRUE(near(pixel(image, 8 + 50, above), kTrack)) << "the middle tick";
    EXPECT_EQ(countPixels(image, wxRect(0, above, 116, 1), kTrack), 1) << "end ticks are not drawn";
    s->setValue(3, false);
    EXPECT_EQ(s->getValue(), 0) << "but they are snap targets";
    s->setValue(98, false);
    EXPECT_EQ(s->getValue(), 100);
}

TEST_F(SliderTest, SliderNarrowerThanItsThumbMapsEverythingToTheMinimum)
{
    // The track is 16 pixels shorter than the window, as 116 gives 100, so a width of 12 leaves no
    // track at all. Every position then has to map to the minimum of 10, and the tick at 50 must
    // not attract it.
    Slider* s = make(false, 12);
    s->setRange(10, 90);
    s->addTick(50);
    EXPECT_EQ(s->getValFromPos(6), 10);
    pressAt(s, 6);
    EXPECT_EQ(s->getValue(), 10);
    sendMouse(s, wxEVT_LEFT_UP, wxPoint(6, 15));
    // The picture is not examined; painting has to get through a width that has no room for the
    // track.
    renderWith(s->GetSize(), [s](wxDC& dc) { s->paint(dc); });
}
