// The transient message tooltip: sized to its message and centred over its parent,
// hidden after its time or on a click, replaced by a new message, and its painted box.
#include "ControlTestSupport.h"
#include "controls/ZtAutoToolTip.h"
#include "support/GuiTestHelpers.h"

#include <gtest/gtest.h>
#include <wx/dcclient.h>
#include <wx/uiaction.h>

using namespace zt::test;

namespace {

// Measures a text in a 14-point light font through a client DC of the given window, so that the
// tests work out the box size without asking the tooltip for it. The font has to match the one the
// tooltip lays its message out in, or the size checks fail.
wxSize textSize(wxWindow* window, const wxString& text)
{
    wxClientDC dc(window);
    dc.SetFont(wxFont(14, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_LIGHT, false));
    return dc.GetTextExtent(text);
}

class AutoToolTipTest : public ::testing::Test {
protected:
    // The tooltip is created on a panel that is already visible. It is a child window of the panel
    // and goes when the frame is destroyed, so the tests do not delete it.
    void SetUp() override
    {
        f.show();
        tip = new ZtAutoToolTip(f.panel);
    }
    TestFrame f{wxSize(400, 300)};
    ZtAutoToolTip* tip = nullptr;
};

}  // namespace

TEST_F(AutoToolTipTest, CreatedHiddenAsAChildOfItsWindow)
{
    EXPECT_FALSE(tip->IsShown());
    EXPECT_EQ(tip->GetParent(), f.panel);
    EXPECT_EQ(tip->GetName(), "test");
    EXPECT_EQ(tip->GetBackgroundColour(), wxColour(207, 207, 207));
    EXPECT_FALSE(tip->getCloseTimer()->IsRunning());
}

TEST_F(AutoToolTipTest, SizedToTheMessageAndCentredOverTheParent)
{
    tip->ShowMsg("Saved");
    const wxSize text = textSize(tip, "Saved");
    // The box is the text's extent plus 10 pixels each way. The offsets below use integer
    // division: with a parent 400 wide and a box 51 wide, x is 349 / 2 = 174.
    const wxSize box(text.x + 10, text.y + 10);
    EXPECT_EQ(tip->GetSize(), box);
    // Equal minimum and maximum sizes pin the box to its message.
    EXPECT_EQ(tip->GetMinSize(), box);
    EXPECT_EQ(tip->GetMaxSize(), box);
    const wxSize parent = f.panel->GetSize();
    EXPECT_EQ(tip->GetPosition(), wxPoint((parent.x - box.x) / 2, (parent.y - box.y) / 2));
    EXPECT_EQ(tip->getMessage(), "Saved");
}

TEST_F(AutoToolTipTest, HidesAfterItsTime)
{
    tip->ShowMsg("Saved");
    EXPECT_TRUE(tip->IsShown());
    EXPECT_TRUE(tip->getCloseTimer()->IsRunning());
    EXPECT_TRUE(tip->getCloseTimer()->IsOneShot());
    EXPECT_EQ(tip->getCloseTimer()->GetInterval(), 2000) << "the default time";

    // Shown again while the first timer still runs: the timer restarts with 300 ms in place of
    // 2000.
    tip->ShowMsg("Zoom 120%", 300);
    EXPECT_EQ(tip->getCloseTimer()->GetInterval(), 300);
    EXPECT_TRUE(tip->IsShown());
    EXPECT_TRUE(waitUntil([&] { return !tip->IsShown(); }));
    EXPECT_FALSE(tip->getCloseTimer()->IsRunning());
}

TEST_F(AutoToolTipTest, AClickHidesItAtOnce)
{
    // Installed before the click, so that the simulated input passes through
    // GlobalEventManager::handleEvent on its way to the tooltip.
    CatcherRouting routing;
    // A time no click on a loaded machine outlasts.
    tip->ShowMsg("Saved", 600000);
    movePointerTo(screenCentre(tip));
    wxUIActionSimulator sim;
    sim.MouseClick();
    EXPECT_TRUE(waitUntil([&] { return !tip->IsShown(); }));
    // A timer of ten minutes that is still running proves that it was not the timer that hid the
    // box.
    EXPECT_TRUE(tip->getCloseTimer()->IsRunning()) << "hidden by the click, not by the time";

    // The time running out later keeps the box hidden, and it can be shown again.
    const_cast<wxTimer*>(tip->getCloseTimer())->StartOnce(20);
    EXPECT_TRUE(waitUntil([&] { return !tip->getCloseTimer()->IsRunning(); }));
    EXPECT_FALSE(tip->IsShown());
    tip->ShowMsg("Again", 5000);
    EXPECT_TRUE(tip->IsShown());
}

TEST_F(AutoToolTipTest, ANewMessageReplacesTheShownOne)
{
    tip->ShowMsg("a", 5000);
    // Taken before the second call, which resizes the same tooltip window.
    const wxSize small = tip->GetSize();
    tip->ShowMsg("a much longer message", 200);
    EXPECT_EQ(tip->getMessage(), "a much longer message");
    EXPECT_GT(tip->GetSize().x, small.x);
    EXPECT_EQ(tip->GetPosition().x, (f.panel->GetSize().x - tip->GetSize().x) / 2) << "centred again";
    EXPECT_EQ(tip->getCloseTimer()->GetInterval(), 200) << "the new message's own time";
    EXPECT_TRUE(waitUntil([&] { return !tip->IsShown(); }));
}

TEST_F(AutoToolTipTest, LongMessageOverhangsBothEnds)
{
    // The letter W repeated 80 times, wider than the panel.
    const wxString text(wxString('W', 80));
    tip->ShowMsg(text, 5000);
    EXPECT_GT(tip->GetSize().x, f.panel->GetSize().x);
    EXPECT_LT(tip->GetPosition().x, 0);
    // The offset goes negative instead of stopping at zero. For example, a parent 400 wide and a
    // box 1000 wide give -600 / 2 = -300, so 300 pixels stick out at either end.
    EXPECT_EQ(tip->GetPosition().x, (f.panel->GetSize().x - tip->GetSize().x) / 2);
}

TEST_F(AutoToolTipTest, ParentResizeLeavesTheShownBoxWhereItIs)
{
    tip->ShowMsg("Saved", 5000);
    const wxPoint before = tip->GetPosition();
    f.frame->SetClientSize(300, 200);
    f.panel->SetSize(300, 200);
    // Gives a handler that moved the box on a resize the time to run, so that the unchanged
    // position means something.
    pumpEvents(50);
    EXPECT_EQ(tip->GetPosition(), before);
    // The same text again is enough to centre the box anew, because the position is worked out
    // when a message is shown.
    tip->ShowMsg("Saved", 5000);
    EXPECT_EQ(tip->GetPosition().x, (300 - tip->GetSize().x) / 2);
    EXPECT_EQ(tip->GetPosition().y, (200 - tip->GetSize().y) / 2);
}

TEST_F(AutoToolTipTest, PaintsTheOrangeBoxWithWhiteText)
{
    tip->ShowMsg("Saved", 5000);
    pumpEvents(30);
    const wxImage image = renderWindow(tip);
    const int w = image.GetWidth();
    const int h = image.GetHeight();
    // (The corners may be blended by a pixel's worth of anti-aliasing.)
    EXPECT_TRUE(near(pixel(image, 0, 0), wxColour(252, 166, 45), 2)) << describe(pixel(image, 0, 0));
    EXPECT_TRUE(near(pixel(image, 0, h / 2), wxColour(252, 166, 45))) << "left line";
    EXPECT_TRUE(near(pixel(image, w / 2, 0), wxColour(252, 166, 45))) << "top line";
    EXPECT_TRUE(near(pixel(image, 1, 2), wxColour(250, 122, 32))) << "band under the top line";
    EXPECT_TRUE(near(pixel(image, w - 1, h / 2), wxColour(236, 94, 9))) << "right column";
    EXPECT_TRUE(near(pixel(image, 2, h - 2), wxColour(236, 94, 9))) << "bottom band";
    // The gradient runs from light at its top to dark at its bottom.
    EXPECT_TRUE(near(pixel(image, 1, 4), wxColour(250, 122, 32), 3)) << describe(pixel(image, 1, 4));
    EXPECT_TRUE(near(pixel(image, 1, h - 4), wxColour(236, 94, 9), 3)) << describe(pixel(image, 1, h - 4));
    // The light face is thin and anti-aliased: a few pure white pixels, many whitish.
    EXPECT_TRUE(near(brightest(image, wxRect(5, 5, w - 10, h - 10)), *wxWHITE, 5)) << "the text";
    // With a tolerance of 90 a pixel counts when its channels are all at least 165. The orange
    // tones cannot pass, as their blue is 45 at most.
    EXPECT_GT(countPixels(image, wxRect(5, 5, w - 10, h - 10), *wxWHITE, 90), 10) << "the text";
    EXPECT_EQ(countPixels(image, wxRect(0, 0, 5, h), *wxWHITE, 90), 0) << "centred, away from the edge";
}
