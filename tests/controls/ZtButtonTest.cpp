// Push and toggle button: press by mouse (completed by the release, caught application
// wide), press by keyboard, colours per state as painted, bitmap look and best size.
#include "ControlTestSupport.h"
#include "core/GlobalEventManager.h"
#include "core/Fonts.h"
#include "controls/ZtButton.h"
#include "support/GuiTestHelpers.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/uiaction.h>

using namespace zt::test;

namespace {

// Expected paint: kBorder is both border and fill at rest, kDisabled both while disabled, kOrange
// both under the pointer and also the fill of a switched toggle, kWhite the border with focus.
const wxColour kBorder(71, 71, 71);
const wxColour kDisabled(98, 98, 98);
const wxColour kOrange(247, 107, 50);
const wxColour kWhite(255, 255, 255);

// The test framework builds a new fixture for each test, so hover, focus and toggle state do not
// carry over. Most input is handed straight to a window's handlers, which makes the order of
// events exact; the real pointer is moved along with it where a test depends on where the press
// ends.
class ZtButtonTest : public ::testing::Test {
protected:
    ZtButtonTest()
    {
        button = new ZtButton(f.panel, 42, wxPoint(20, 20), wxSize(90, 30), "HIH");
        // The pixel positions in the tests rely on this size: x runs from 0 to 89, y from 0 to 29,
        // and the centre is (45, 15).
        button->SetSize(90, 30);
        // Starts at x = 200 while the button ends at 110, so a release over this panel is clearly
        // outside the button.
        other = new wxPanel(f.panel, 7, wxPoint(200, 20), wxSize(90, 30));
        f.show();
        // Nothing may be hovered or focused by accident.
        movePointerTo(wxPoint(1000, 900));
        sendFocus(false);
    }

    // Reaches the handler without moving the real keyboard focus, so the result does not depend on
    // whether the window manager activates the frame.
    void sendFocus(bool gained)
    {
        wxFocusEvent event(gained ? wxEVT_SET_FOCUS : wxEVT_KILL_FOCUS, button->GetId());
        event.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(event);
    }
    void enter() { sendMouse(button, wxEVT_ENTER_WINDOW, wxPoint(5, 5)); }
    void leave() { sendMouse(button, wxEVT_LEAVE_WINDOW, wxPoint(-5, -5)); }

    // A press completed with the pointer over the button.
    void click()
    {
        // The real pointer and the position in the events agree on the button's centre. The toggle
        // state has changed when this returns, but the click event is still queued, so a test that
        // counts clicks must pump events first.
        movePointerTo(screenCentre(button));
        sendMouse(button, wxEVT_LEFT_DOWN, wxPoint(45, 15), true);
        sendMouse(button, wxEVT_LEFT_UP, wxPoint(45, 15));
    }

    // Border at the left edge, fill just inside the border (away from the label).
    wxColour paintedBorder() { return pixel(renderWindow(button), 0, 15); }
    // Renders the button anew at each call, so the colour is that of the state at that moment and
    // needs no pending repaint.
    wxColour paintedFill() { return pixel(renderWindow(button), 3, 3); }

    // Declared before the frame, so it is constructed first and destroyed last: it is in place for
    // as long as the frame and its windows exist. Keep this order.
    CatcherRouting routing;
    TestFrame f;
    // Owned by the panel as its parent, like the other window; the fixture must not delete it.
    ZtButton* button;
    wxPanel* other;
};

}  // namespace

TEST_F(ZtButtonTest, PressAndReleaseQueueOneClickCarryingIdAndButton)
{
    // Listens on the parent: a button event is a command event and travels up from the button to
    // the panel.
    EventLog log(f.panel, {wxEVT_BUTTON});
    click();
    EXPECT_TRUE(log.events.empty()) << "the click is queued, not processed at once";
    pumpEvents(30);
    ASSERT_EQ(log.count(wxEVT_BUTTON), 1u);
    EXPECT_EQ(log.events[0].id, 42);
    EXPECT_EQ(log.events[0].object, button);
    EXPECT_EQ(log.events[0].intValue, 0);
    EXPECT_FALSE(button->isSwitched());
}

TEST_F(ZtButtonTest, RealMouseClickPressesTheButton)
{
    EventLog log(f.panel, {wxEVT_BUTTON});
    movePointerTo(screenCentre(button));
    // Goes through the toolkit's own input path, so it also covers what the hand-made events of
    // click() skip.
    wxUIActionSimulator sim;
    sim.MouseClick();
    ASSERT_TRUE(waitUntil([&] { return log.count(wxEVT_BUTTON) == 1; }));
    // The wait ends at the first click. Pumping on gives a surplus second one time to arrive
    // before the count is checked again.
    pumpEvents(30);
    EXPECT_EQ(log.count(wxEVT_BUTTON), 1u);
}

// The toolkit turns a second press soon after the first into a double click alone; each
// press is still a click of its own.
TEST_F(ZtButtonTest, APressThatArrivesAsADoubleClickIsAClickToo)
{
    EventLog log(f.panel, {wxEVT_BUTTON});
    movePointerTo(screenCentre(button));
    // No plain press comes first, so the one click counted below can stem only from the double
    // click event.
    sendMouse(button, wxEVT_LEFT_DCLICK, wxPoint(45, 15), true);
    sendMouse(button, wxEVT_LEFT_UP, wxPoint(45, 15));
    pumpEvents(30);
    EXPECT_EQ(log.count(wxEVT_BUTTON), 1u);

    // Two real clicks in quick succession: two presses, however the toolkit sent them.
    wxUIActionSimulator sim;
    sim.MouseDblClick();
    // One click from the hand-made pair above plus two from the simulator make 3; the log is not
    // reset in between.
    EXPECT_TRUE(waitUntil([&] { return log.count(wxEVT_BUTTON) == 3; }));
    pumpEvents(30);
    EXPECT_EQ(log.count(wxEVT_BUTTON), 3u);
}

TEST_F(ZtButtonTest, ReleaseOutsideIsNoPressAndReachesItsTarget)
{
    EventLog log(f.panel, {wxEVT_BUTTON});
    int releasesOnOther = 0;
    other->Bind(wxEVT_LEFT_UP, [&](wxMouseEvent&) { ++releasesOnOther; });

    movePointerTo(screenCentre(button));
    sendMouse(button, wxEVT_LEFT_DOWN, wxPoint(45, 15), true);
    movePointerTo(screenCentre(other));
    sendMouse(other, wxEVT_LEFT_UP, wxPoint(45, 15));
    // The toolkit hands the release to the pressed window even outside it.
    sendMouse(button, wxEVT_LEFT_DOWN, wxPoint(45, 15), true);
    // The position is relative to the button: 220 is far beyond its width of 90 and, with the
    // button at x = 20, falls at 240 in the panel, inside the other window.
    sendMouse(button, wxEVT_LEFT_UP, wxPoint(220, 15));
    pumpEvents(30);
    EXPECT_EQ(log.count(wxEVT_BUTTON), 0u);
    // Only the first of the two releases was sent to the other window. That it arrives shows that
    // the button, while waiting for the release, does not swallow it.
    EXPECT_EQ(releasesOnOther, 1);
}

TEST_F(ZtButtonTest, DraggingBackInBeforeReleaseIsAPress)
{
    EventLog log(f.panel, {wxEVT_BUTTON});
    movePointerTo(screenCentre(button));
    sendMouse(button, wxEVT_LEFT_DOWN, wxPoint(45, 15), true);
    // Leaving with the mouse button held does not cancel the press; what counts is where the
    // release happens.
    movePointerTo(screenCentre(other));
    movePointerTo(screenCentre(button));
    sendMouse(button, wxEVT_LEFT_UP, wxPoint(45, 15));
    pumpEvents(30);
    EXPECT_EQ(log.count(wxEVT_BUTTON), 1u);
}

TEST_F(ZtButtonTest, ReleaseOnAnotherWindowWithTheSameIdDoesNotCount)
{
    // Same id, different window: matching the release by id alone would take it for the button's
    // own.
    auto* twin = new ZtButton(f.panel, 42, wxPoint(20, 100), wxSize(90, 30), "twin");
    EventLog log(f.panel, {wxEVT_BUTTON});
    movePointerTo(screenCentre(button));
    sendMouse(button, wxEVT_LEFT_DOWN, wxPoint(45, 15), true);
    movePointerTo(wxPoint(1000, 900));
    // Relative to the twin, (45, 15) is its centre. The same numbers read against the pressed
    // button would also lie inside it, so the window of the event has to be considered too. The
    // twin itself saw no press, so it must not click either.
    sendMouse(twin, wxEVT_LEFT_UP, wxPoint(45, 15));
    pumpEvents(30);
    EXPECT_EQ(log.count(wxEVT_BUTTON), 0u);
    EXPECT_FALSE(twin->isSwitched());
}

TEST_F(ZtButtonTest, ReleaseCatcherIsHeldOnlyBetweenPressAndRelease)
{
    // Measured as a difference, because other catchers may be registered already.
    const size_t before = GlobalEventManager::size();
    sendMouse(button, wxEVT_LEFT_DOWN, wxPoint(45, 15), true);
    // A second press without a release in between must not register a second catcher, or one would
    // stay behind after the single release below.
    sendMouse(button, wxEVT_LEFT_DOWN, wxPoint(45, 15), true);
    EXPECT_EQ(GlobalEventManager::size(), before + 1);
    sendMouse(other, wxEVT_LEFT_UP, wxPoint(5, 5));
    EXPECT_EQ(GlobalEventManager::size(), before);
}

TEST_F(ZtButtonTest, ButtonDestroyedBetweenPressAndReleaseIsNeverCalled)
{
    EventLog log(f.panel, {wxEVT_BUTTON});
    const size_t before = GlobalEventManager::size();
    movePointerTo(screenCentre(button));
    sendMouse(button, wxEVT_LEFT_DOWN, wxPoint(45, 15), true);
    // Deleted directly, not through Destroy, which may postpone the deletion: the destructor has
    // to have removed the catcher by the next line. The window also detaches itself from its
    // parent, so the panel does not delete it again. The fixture's pointer dangles from here on
    // and must not be used.
    delete button;
    EXPECT_EQ(GlobalEventManager::size(), before);
    // A catcher left behind would be called by this release and reach the deleted button.
    sendMouse(other, wxEVT_LEFT_UP, wxPoint(5, 5));
    pumpEvents(30);
    EXPECT_EQ(log.count(wxEVT_BUTTON), 0u);
}

TEST_F(ZtButtonTest, ReturnNumpadEnterAndSpacePressWithoutModifiers)
{
    struct Case {
        int key;
        int modifiers;
        bool presses;
    };
    const Case cases[] = {
        {WXK_RETURN, 0, true},           {WXK_NUMPAD_ENTER, 0, true},  {WXK_SPACE, 0, true},
        {WXK_RETURN, wxMOD_CONTROL, false}, {WXK_SPACE, wxMOD_SHIFT, false},
        {WXK_RETURN, wxMOD_ALT, false},  {WXK_RETURN, wxMOD_META, false}, {'A', 0, false},
        {WXK_TAB, 0, false},
    };
    for (const Case& c : cases) {
        // A new log per case, so the counts start at zero. Clicks are queued, which is why each
        // case also pumps before it ends: a late click would otherwise be counted for the next
        // key.
        EventLog log(f.panel, {wxEVT_BUTTON});
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.SetEventObject(button);
        event.m_keyCode = c.key;
        event.SetControlDown(c.modifiers & wxMOD_CONTROL);
        event.SetShiftDown(c.modifiers & wxMOD_SHIFT);
        event.SetAltDown(c.modifiers & wxMOD_ALT);
        event.SetMetaDown(c.modifiers & wxMOD_META);
        button->GetEventHandler()->ProcessEvent(event);
        // Holds for the pressing keys too: the button acts on the key but does not consume it.
        EXPECT_TRUE(event.GetSkipped()) << "key " << c.key << " must travel on";
        pumpEvents(20);
        // Only the key down was sent, so a keyboard press needs no release, unlike one by mouse.
        EXPECT_EQ(log.count(wxEVT_BUTTON), c.presses ? 1u : 0u)
            << "key " << c.key << " modifiers " << c.modifiers;
    }
}

TEST_F(ZtButtonTest, HoverAndFocusColoursArePainted)
{
    EXPECT_TRUE(near(paintedBorder(), kBorder));
    EXPECT_TRUE(near(paintedFill(), kBorder));

    enter();
    EXPECT_TRUE(button->isHovered());
    EXPECT_TRUE(near(paintedBorder(), kOrange)) << describe(paintedBorder());
    EXPECT_TRUE(near(paintedFill(), kOrange));
    leave();
    EXPECT_FALSE(button->isHovered());

    // Focus gain and loss reach the same handler.
    sendFocus(true);
    EXPECT_TRUE(button->isFocused());
    EXPECT_TRUE(near(paintedBorder(), kWhite)) << describe(paintedBorder());
    EXPECT_TRUE(near(paintedFill(), kBorder)) << "no focus fill unless one is set";
    // No repaint is requested here; the next rendering has to pick up the new colour by itself.
    button->setInnerClrFocused(wxColour(10, 120, 200));
    EXPECT_TRUE(near(paintedFill(), wxColour(10, 120, 200)));
    sendFocus(false);
    EXPECT_FALSE(button->isFocused());
    EXPECT_TRUE(near(paintedBorder(), kBorder));
}

TEST_F(ZtButtonTest, LabelIsPaintedInItsColourAndCentred)
{
    button->setLabel("HIH", wxNullFont, wxColour(250, 250, 0));
    const wxImage image = renderWindow(button);
    // The rectangle leaves out the border, one pixel on each side, so the brightest pixel can only
    // come from fill or label.
    EXPECT_TRUE(near(brightest(image, wxRect(1, 1, 88, 28)), wxColour(250, 250, 0), 8));

    wxMemoryDC dc;
    dc.SetFont(Fonts::STANDARD_FONT);
    const wxSize text = dc.GetTextExtent("HIH");
    // The free width is split evenly: a text 30 wide would start at (90 - 30) / 2 = 30. Measuring
    // with the standard font is valid because the null font above left the button's font as it
    // was.
    const int left = (90 - text.x) / 2;
    // Text pixels lie inside the centred text box only.
    EXPECT_EQ(countPixels(image, wxRect(1, 1, left - 2, 28), wxColour(250, 250, 0), 60), 0);
    EXPECT_GT(countPixels(image, wxRect(left, 1, text.x, 28), wxColour(250, 250, 0), 60), 0);

    button->setAlignment(0);
    const wxImage leftAligned = renderWindow(button);
    // Looks at x = 9 to 14. For a text up to 58 wide this strip lies within the area found empty
    // above, so label pixels here prove that the text has moved left.
    EXPECT_GT(countPixels(leftAligned, wxRect(9, 1, 6, 28), wxColour(250, 250, 0), 60), 0);
}

TEST_F(ZtButtonTest, DisabledButtonPaintsDisabledColoursEvenWhileHovered)
{
    button->Enable(false);
    // The hover is recorded although the button is disabled: once enabled again, it paints the
    // hover border without another enter event.
    enter();
    const wxImage image = renderWindow(button);
    EXPECT_TRUE(near(pixel(image, 0, 15), kDisabled)) << describe(pixel(image, 0, 15));
    EXPECT_TRUE(near(pixel(image, 3, 3), kDisabled));
    EXPECT_TRUE(near(brightest(image, wxRect(1, 1, 88, 28)), wxColour(179, 179, 179), 8))
        << describe(brightest(image, wxRect(1, 1, 88, 28)));
    button->Enable(true);
    EXPECT_TRUE(near(paintedBorder(), kOrange));
}

TEST_F(ZtButtonTest, ToggleShowsTheNewStateUntilThePointerLeaves)
{
    button->enableToggleButton(true);
    // Both fills are orange by default, so without this change the checks below could not tell
    // which of the two was painted.
    button->setInnerClrHovered(wxColour(0, 200, 0));  // tell hover from switched apart
    EventLog log(f.panel, {wxEVT_BUTTON});

    enter();
    click();
    pumpEvents(20);
    EXPECT_TRUE(button->isSwitched());
    EXPECT_EQ(log.count(wxEVT_BUTTON), 1u);
    // The pointer is still over the button, yet the switched fill wins over the hover fill.
    // Leaving ends this, so the next enter shows the hover fill again.
    EXPECT_TRUE(near(paintedFill(), kOrange)) << "switched fill right after the press";
    leave();
    enter();
    EXPECT_TRUE(near(paintedFill(), wxColour(0, 200, 0))) << "hovered again: hover fill";
    leave();
    EXPECT_TRUE(near(paintedFill(), kOrange)) << "away: switched fill";

    enter();
    click();
    // Checked without pumping: the press changes the state at once, only its click event is
    // queued.
    EXPECT_FALSE(button->isSwitched());
    EXPECT_TRUE(near(paintedFill(), kBorder)) << "just switched off: normal fill while hovered";
}

TEST_F(ZtButtonTest, ToggleTooltipsFollowTheState)
{
    button->enableToggleButton(true);
    button->setToggleToolTips("turn on", "turn off");
    ASSERT_TRUE(button->GetToolTip());
    EXPECT_EQ(button->GetToolTipText(), "turn on");
    // Toggles directly, without mouse events, and the tooltip has to follow just as it does after
    // setSelected.
    button->onPress();
    EXPECT_EQ(button->GetToolTipText(), "turn off");
    button->setSelected(false);
    EXPECT_EQ(button->GetToolTipText(), "turn on");
    button->setToggleToolTips("", "");
    // The button was off, so this switches it on. With both texts empty there is nothing to
    // replace the tooltip with, and the text of the off state stays.
    button->onPress();
    EXPECT_EQ(button->GetToolTipText(), "turn on") << "an empty text keeps the tooltip";
}

TEST_F(ZtButtonTest, SetSelectedOnAPushButtonChangesNothing)
{
    EventLog log(f.panel, {wxEVT_BUTTON});
    const wxImage before = renderWindow(button);
    button->setSelected(true);
    EXPECT_FALSE(button->isSwitched());
    const wxImage after = renderWindow(button);
    // Compares the raw pixels, 3 bytes each, 8100 in all. The length assumes that both images have
    // the button's size of 90 by 30.
    EXPECT_EQ(0, memcmp(before.GetData(), after.GetData(), 90 * 30 * 3));
    pumpEvents(20);
    EXPECT_TRUE(log.events.empty());
}

TEST_F(ZtButtonTest, SetLabelKeepsFontAndColourWhenGivenNullOnes)
{
    button->setLabel("first", wxNullFont, wxColour(0, 0, 250));
    // Font and colour are left to their defaults here, which must not reset the blue set just
    // before.
    button->setLabel("second");
    EXPECT_EQ(button->getLabel(), "second");
    EXPECT_TRUE(near(button->currentLabelColour(), wxColour(0, 0, 250)));
}

TEST_F(ZtButtonTest, BestSizeFollowsTheMeasuredLabel)
{
    // No minimum size from the constructor, which the toolkit would add to the best size.
    button = new ZtButton(f.panel, 43, wxPoint(20, 60), wxDefaultSize, "");
    button->SetSize(90, 30);
    wxMemoryDC dc;
    dc.SetFont(Fonts::STANDARD_FONT);
    ASSERT_LT(dc.GetTextExtent("i").x, 13);
    button->setLabel("i");
    // A label narrower than 13 counts as 13, and 12 are added around it: 13 + 12 = 25. From 13 on,
    // the measured width is used, so the two rules meet at 25 without a jump.
    EXPECT_EQ(button->GetBestSize(), wxSize(25, 25));

    const wxString wide = "A wider label";
    const int width = dc.GetTextExtent(wide).x;
    ASSERT_GE(width, 13);
    button->setLabel(wide);
    EXPECT_EQ(button->GetBestSize(), wxSize(width + 12, 25));

    // With a bitmap the label still decides the best size, but the bitmap is painted.
    wxBitmap red(10, 10);
    {
        // The inner block ends the life of this context, which releases the bitmap; it has to be
        // free again before the button draws it.
        wxMemoryDC paint(red);
        paint.SetBackground(*wxRED_BRUSH);
        paint.Clear();
    }
    button->setGraphics(red, wxNullBitmap, wxNullBitmap, wxNullBitmap);
    EXPECT_EQ(button->GetBestSize(), wxSize(width + 12, 25));
    EXPECT_TRUE(near(pixel(renderWindow(button), 2, 2), *wxRED));

    button->setLabel("");
    // Without a label the bitmap's own size is taken, with nothing added. With neither label nor
    // bitmap the result falls back to 25 by 25.
    EXPECT_EQ(button->GetBestSize(), wxSize(10, 10));
    button->setGraphics(wxNullBitmap, wxNullBitmap, wxNullBitmap, wxNullBitmap);
    EXPECT_EQ(button->GetBestSize(), wxSize(25, 25));
}

namespace {

wxBitmap solid(const wxColour& colour, int size = 12)
{
    wxBitmap bitmap(size, size);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(colour));
    dc.Clear();
    // Deselects the bitmap before it is returned, since a bitmap still selected into a context
    // must not be used elsewhere.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

}  // namespace

TEST_F(ZtButtonTest, BitmapLookChoosesTheBitmapOfTheState)
{
    const wxColour normal(10, 10, 200), switched(10, 200, 10), hovered(200, 10, 10),
        disabled(100, 100, 100);
    // With a label, the pixel sampled at the centre could belong to the text instead of the
    // bitmap.
    button->setLabel("");
    button->setStyle(ZtButton::CENTER_HORIZONTAL | ZtButton::CENTER_VERTICAL);
    button->setGraphics(solid(normal), solid(switched), solid(hovered), solid(disabled));
    auto centre = [&] { return pixel(renderWindow(button), 45, 15); };

    EXPECT_TRUE(near(centre(), normal));
    enter();
    EXPECT_TRUE(near(centre(), hovered));
    leave();

    sendFocus(true);
    EXPECT_TRUE(near(centre(), hovered)) << "focused without focus border: hovered bitmap";
    // With the frame on, focus is shown by the frame alone and the bitmap goes back to the normal
    // one.
    button->setShowFocusBorder(true);
    const wxImage framed = renderWindow(button);
    EXPECT_TRUE(near(pixel(framed, 45, 15), normal));
    EXPECT_TRUE(near(pixel(framed, 0, 15), kWhite)) << "focus frame";
    // Focus would also ask for a bitmap, so it is taken away first: the next check is between
    // switched and hovered only.
    sendFocus(false);

    button->enableToggleButton(true);
    button->setSelected(true);
    enter();
    EXPECT_TRUE(near(centre(), switched)) << "switched wins over hovered";
    // Still switched and hovered at this point, so disabled ranks above both. The full order is
    // disabled, switched, hovered, normal.
    button->Enable(false);
    EXPECT_TRUE(near(centre(), disabled));
}

TEST_F(ZtButtonTest, BitmapPlacementBits)
{
    button->setLabel("");
    const wxColour mark(200, 0, 0);
    button->setGraphics(solid(mark, 10), wxNullBitmap, wxNullBitmap, wxNullBitmap);
    struct Case {
        int style;
        wxPoint inside;
    };
    // The bitmap is 10 by 10 in a button of 90 by 30: right and bottom alignment puts it at x = 80
    // to 89 and y = 20 to 29, so (85, 25) is inside. The last case sets two horizontal bits, and
    // right wins over centred; with no vertical bit the bitmap stays at the top.
    const Case cases[] = {
        {0, wxPoint(5, 5)},
        {ZtButton::CENTER_HORIZONTAL | ZtButton::CENTER_VERTICAL, wxPoint(45, 15)},
        {ZtButton::ALIGN_RIGHT | ZtButton::ALIGN_BOTTOM, wxPoint(85, 25)},
        {ZtButton::ALIGN_RIGHT | ZtButton::CENTER_HORIZONTAL, wxPoint(85, 5)},
    };
    for (const Case& c : cases) {
        button->setStyle(c.style);
        const wxImage image = renderWindow(button);
        // 10 * 10 = 100 pixels of the colour mean that the bitmap is drawn once, unscaled and not
        // cut off at an edge. The next check then tells where it is.
        EXPECT_EQ(countPixels(image, wxRect(0, 0, 90, 30), mark), 100) << "style " << c.style;
        EXPECT_TRUE(near(pixel(image, c.inside.x, c.inside.y), mark)) << "style " << c.style;
    }
}
