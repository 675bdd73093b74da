// Bitmap button: click, toggle, auto-repeat, own enabled flag, bitmaps and badge; and the
// press memory of its base panel.
#include "ControlTestSupport.h"
#include "controls/BitmapButton.h"
#include "controls/MouseSavePanel.h"
#include "support/GuiTestHelpers.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/timer.h>

using namespace zt::test;

namespace {

// Any two of these colours differ by at least 80 in some channel, so a sampled pixel cannot be
// mistaken for another state's colour.
const wxColour kNormal(20, 40, 200);
const wxColour kHighlight(240, 200, 20);
const wxColour kDisabled(120, 120, 120);
const wxColour kBackground(40, 40, 40);  // TestFrame's panel
const wxColour kBadge(255, 114, 1);

// A bitmap of one colour with a key-coloured (transparent) top-left corner.
wxBitmap* solid(const wxColour& colour, wxSize size = wxSize(24, 20))
{
    // The caller gets a raw pointer to a new bitmap and has to see to its ownership.
    auto* bitmap = new wxBitmap(size.x, size.y);
    wxMemoryDC dc(*bitmap);
    dc.SetBackground(wxBrush(colour));
    dc.Clear();
    dc.SetBrush(wxBrush(wxColour(255, 0, 204)));
    // The pen has the key colour too, so the outline of the 4 by 4 square is masked along with its
    // inside.
    dc.SetPen(wxPen(wxColour(255, 0, 204)));
    dc.DrawRectangle(0, 0, 4, 4);
    // Takes the bitmap out of the DC, so that it is free for use elsewhere once it is returned.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

class BitmapButtonTest : public ::testing::Test {
protected:
    // Asks for 100 by 100 pixels on purpose: the button takes its bitmap's size of 24 by 20
    // instead. The frame is shown after the button exists, and the bitmaps are handed over without
    // being freed here.
    BitmapButton* make(bool toggle, bool autoRepeat)
    {
        auto* button = new BitmapButton(f.panel, 77, wxPoint(10, 10), wxSize(100, 100),
                                        solid(kNormal), solid(kHighlight), toggle, autoRepeat);
        f.show();
        return button;
    }
    // The point (12, 10) is the middle of the 24 by 20 button. These helpers call the handlers
    // directly, so the button's state can be checked as soon as they return.
    static void press(BitmapButton* b) { sendMouse(b, wxEVT_LEFT_DOWN, wxPoint(12, 10), true); }
    static void release(BitmapButton* b) { sendMouse(b, wxEVT_LEFT_UP, wxPoint(12, 10)); }
    static void enter(BitmapButton* b) { sendMouse(b, wxEVT_ENTER_WINDOW, wxPoint(12, 10)); }
    static void leave(BitmapButton* b) { sendMouse(b, wxEVT_LEAVE_WINDOW, wxPoint(-3, -3)); }
    // One tick of a timer owned by the button, as its repeat timer would deliver it.
    static void tick(BitmapButton* b, int timerId = wxID_ANY)
    {
        // Notify sends the timer event to the button at once, without the timer ever being
        // started, so a test decides exactly how many ticks arrive.
        wxTimer timer(b, timerId);
        timer.Notify();
    }
    // Samples the middle of the button, clear of the transparent corner and of the badge's bottom
    // row.
    static wxColour shown(BitmapButton* b) { return pixel(renderWindow(b), 12, 10); }

    TestFrame f;
};

}  // namespace

TEST_F(BitmapButtonTest, IsExactlyAsLargeAsItsBitmapAndMasksTheKeyColour)
{
    BitmapButton* b = make(false, false);
    EXPECT_EQ(b->GetSize(), wxSize(24, 20));
    EXPECT_EQ(b->GetBestSize(), wxSize(24, 20));
    const wxImage image = renderWindow(b);
    // The point (1, 1) lies in the key-coloured square, so the panel behind has to show through.
    EXPECT_TRUE(near(pixel(image, 1, 1), kBackground)) << describe(pixel(image, 1, 1));
    EXPECT_TRUE(near(pixel(image, 12, 10), kNormal));
}

TEST_F(BitmapButtonTest, ClickQueuesOneEventWithTheButtonsId)
{
    BitmapButton* b = make(false, true);
    EventLog log(f.panel, {wxEVT_BUTTON});
    enter(b);
    press(b);
    EXPECT_TRUE(b->isRepeating());
    release(b);
    EXPECT_FALSE(b->isRepeating());
    EXPECT_TRUE(log.events.empty()) << "queued, not processed at once";
    // Long enough for a repeat timer left running to add events, so a count of one also shows that
    // the release stopped it.
    pumpEvents(120);
    ASSERT_EQ(log.count(wxEVT_BUTTON), 1u);
    EXPECT_EQ(log.events[0].id, 77);
    EXPECT_EQ(log.events[0].object, nullptr);
}

// The toolkit turns a second press soon after the first into a double click alone.
TEST_F(BitmapButtonTest, APressThatArrivesAsADoubleClickIsAPressToo)
{
    BitmapButton* b = make(false, true);
    EventLog log(f.panel, {wxEVT_BUTTON});
    enter(b);
    // No left-down event comes first: the double click alone has to start the press.
    sendMouse(b, wxEVT_LEFT_DCLICK, wxPoint(12, 10), true);
    EXPECT_TRUE(b->isRepeating());
    release(b);
    pumpEvents(20);
    EXPECT_EQ(log.count(wxEVT_BUTTON), 1u);
}

TEST_F(BitmapButtonTest, HeldAutoRepeatButtonQueuesOneEventPerTickAndOneAtRelease)
{
    BitmapButton* b = make(false, true);
    EventLog log(f.panel, {wxEVT_BUTTON});
    enter(b);
    press(b);
    // Three ticks and the release make four events. No events are pumped between press and
    // release, so the button's own timer cannot add to them.
    for (int i = 0; i < 3; ++i)
        tick(b);
    release(b);
    pumpEvents(100);
    EXPECT_EQ(log.count(wxEVT_BUTTON), 4u);
}

TEST_F(BitmapButtonTest, RealRepeatTimerRepeatsWhileHeldAndStopsAtRelease)
{
    BitmapButton* b = make(false, true);
    EventLog log(f.panel, {wxEVT_BUTTON});
    enter(b);
    press(b);
    // The button is still held here and a press by itself queues nothing, so both events come from
    // the real timer.
    ASSERT_TRUE(waitUntil([&] { return log.count(wxEVT_BUTTON) >= 2; }));
    release(b);
    // Lets the release's own event arrive before the count is taken; anything after that would be
    // a repeat that should have ended.
    pumpEvents(20);
    const size_t atRelease = log.count(wxEVT_BUTTON);
    pumpEvents(150);
    EXPECT_EQ(log.count(wxEVT_BUTTON), atRelease);
}

TEST_F(BitmapButtonTest, TimerEventsOfAnyIdReachTheOneTimerHandler)
{
    BitmapButton* b = make(false, true);
    EventLog log(f.panel, {wxEVT_BUTTON});
    enter(b);
    // The button was never pressed: a tick with any id queues an event as long as the button is
    // hovered.
    tick(b, 777);
    pumpEvents(20);
    EXPECT_EQ(log.count(wxEVT_BUTTON), 1u);
}

TEST_F(BitmapButtonTest, LeavingWhileHeldCancelsTheClickAndTheRepetition)
{
    BitmapButton* b = make(false, true);
    EventLog log(f.panel, {wxEVT_BUTTON});
    enter(b);
    press(b);
    leave(b);
    EXPECT_FALSE(b->isPressInside());
    tick(b);  // not hovered: the repetition ends
    EXPECT_FALSE(b->isRepeating());
    release(b);
    pumpEvents(20);
    EXPECT_TRUE(log.events.empty());
}

TEST_F(BitmapButtonTest, ComingBackBeforeTheReleaseStillQueuesNoReleaseEvent)
{
    BitmapButton* b = make(false, true);
    EventLog log(f.panel, {wxEVT_BUTTON});
    enter(b);
    press(b);
    leave(b);
    // No tick came while the pointer was away, so the repetition is still running, but the press
    // was forgotten on leaving and the release therefore queues nothing.
    enter(b);
    EXPECT_TRUE(b->isRepeating());
    release(b);
    EXPECT_FALSE(b->isRepeating());
    pumpEvents(20);
    EXPECT_TRUE(log.events.empty());
}

TEST_F(BitmapButtonTest, OwnEnabledFlagOffIgnoresInputAndShowsTheDisabledBitmap)
{
    BitmapButton* b = make(false, true);
    // The test keeps ownership of this bitmap and hands the button a plain pointer.
    std::unique_ptr<wxBitmap> disabled(solid(kDisabled));
    EventLog log(f.panel, {wxEVT_BUTTON});
    b->setEnabled(false);
    EXPECT_TRUE(b->IsEnabled()) << "the window itself stays enabled";
    EXPECT_TRUE(near(shown(b), kNormal)) << "no disabled bitmap set yet";
    b->setDisabledBitmap(disabled.get());
    EXPECT_TRUE(near(shown(b), kDisabled));

    enter(b);
    press(b);
    EXPECT_FALSE(b->isPressInside());
    EXPECT_FALSE(b->isRepeating());
    // The flag blocks the press but not the timer handler: with the button hovered, this tick
    // queues the one event counted below.
    tick(b);
    release(b);
    pumpEvents(20);
    EXPECT_EQ(log.count(wxEVT_BUTTON), 1u) << "only the foreign tick above, nothing from the press";
    EXPECT_TRUE(b->isHovered()) << "the hover look still follows the mouse";
}

TEST_F(BitmapButtonTest, ToggleShowsTheHighlightExactlyWhileSelected)
{
    BitmapButton* b = make(true, false);
    EventLog log(f.panel, {wxEVT_BUTTON});
    enter(b);
    EXPECT_TRUE(near(shown(b), kHighlight)) << "hovered";
    press(b);
    release(b);
    EXPECT_TRUE(b->isSelected());
    // The click clears the hover state although the pointer has not moved, so the highlight seen
    // next comes from the selection alone.
    EXPECT_FALSE(b->isHovered());
    EXPECT_TRUE(near(shown(b), kHighlight));

    // Clicked again without a new enter event. The selection goes off and the hover state stays
    // off, which leaves the normal bitmap until the pointer leaves and returns.
    press(b);
    release(b);
    EXPECT_FALSE(b->isSelected());
    EXPECT_TRUE(near(shown(b), kNormal)) << "the pointer is over it, but it counts as not hovered";
    leave(b);
    enter(b);
    EXPECT_TRUE(near(shown(b), kHighlight));
    pumpEvents(20);
    EXPECT_EQ(log.count(wxEVT_BUTTON), 2u);

    b->setSelected(true);
    pumpEvents(20);
    EXPECT_EQ(log.count(wxEVT_BUTTON), 2u) << "setSelected sends nothing";
}

TEST_F(BitmapButtonTest, MnemonicBadgeSitsAtTheBottomCentre)
{
    BitmapButton* b = make(false, false);
    int paints = 0;
    // Skipping the event lets the button's own paint handler run after the count.
    b->Bind(wxEVT_PAINT, [&](wxPaintEvent& e) { ++paints; e.Skip(); });
    b->setMnemonic("K");
    pumpEvents(50);
    EXPECT_GT(paints, 0);
    paints = 0;
    b->setMnemonic("K");
    pumpEvents(50);
    EXPECT_EQ(paints, 0) << "the same text does not repaint";

    wxImage image = renderWindow(b);
    // The bitmap is 24 by 20, so row 19 is the bottom one and column 23 the rightmost.
    EXPECT_TRUE(near(pixel(image, 12, 19), kBadge)) << "bottom centre";
    EXPECT_TRUE(near(pixel(image, 12, 1), kNormal)) << "top untouched";
    EXPECT_TRUE(near(pixel(image, 23, 19), kNormal)) << "a narrow badge leaves the corners";

    // Eight wide letters need more than 24 pixels, so the badge covers the bottom row from the
    // first column to the last.
    b->setMnemonic("WWWWWWWW");
    image = renderWindow(b);
    EXPECT_TRUE(near(pixel(image, 0, 19), kBadge)) << "a wide badge spills over both sides";
    EXPECT_TRUE(near(pixel(image, 23, 19), kBadge));

    b->setMnemonic("");
    EXPECT_TRUE(near(pixel(renderWindow(b), 12, 19), kNormal));
}

TEST(MouseSavePanel, RemembersOnlyPressesThatStartInsideUntilThePointerLeaves)
{
    TestFrame f;
    auto* panel = new MouseSavePanel(f.panel, 5, wxPoint(0, 0), wxSize(50, 50));
    EXPECT_FALSE(panel->isPressInside());
    // Tests all border bits except the explicit "none", so no kind of border may be set.
    EXPECT_FALSE(panel->HasFlag(wxBORDER_MASK & ~wxBORDER_NONE));

    // Dragged in: the press began elsewhere, so only enter and motion arrive.
    sendMouse(panel, wxEVT_ENTER_WINDOW, wxPoint(5, 5), true);
    sendMouse(panel, wxEVT_MOTION, wxPoint(6, 6), true);
    EXPECT_FALSE(panel->isPressInside());

    // Sent by hand rather than with sendMouse, which drops the result of ProcessEvent. A true
    // result means that the panel handled the event and did not skip it.
    wxMouseEvent down(wxEVT_LEFT_DOWN);
    down.SetEventObject(panel);
    EXPECT_TRUE(panel->GetEventHandler()->ProcessEvent(down)) << "the press does not travel on";
    EXPECT_TRUE(panel->isPressInside());

    wxMouseEvent leave(wxEVT_LEAVE_WINDOW);
    leave.SetEventObject(panel);
    EXPECT_TRUE(panel->GetEventHandler()->ProcessEvent(leave));
    EXPECT_FALSE(panel->isPressInside());
    sendMouse(panel, wxEVT_ENTER_WINDOW, wxPoint(5, 5), true);
    EXPECT_FALSE(panel->isPressInside()) << "coming back does not restore it";
}
