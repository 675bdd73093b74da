// The stand-alone shaped popup and the plain popup window: the shape from drawShape,
// renewed and raised at every showing; centring; the pointer, click and Escape rules;
// dragging switching the rules off until the next showing; the modal loop; and the
// plain popup's fixed place below its owner.
#include "DialogTestSupport.h"
#include "dialogs/MacPopup.h"
#include "dialogs/ShapedDlg.h"
#include "support/GuiTestHelpers.h"

#include "core/GlobalEventManager.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dc.h>
#include <wx/frame.h>
#include <wx/log.h>
#include <wx/panel.h>
#include <wx/uiaction.h>

using namespace zt::test;

namespace {

// A disc-like popup: a rectangle with its top-left 20 x 20 corner left out.
class CornerPopup : public ShapedDlg {
public:
    // The constructor passes 500,500 on, yet a new popup reports a last position of 0,0, so tests
    // that care about the place call SetPosition or centreOn first.
    explicit CornerPopup(wxWindow* parent) : ShapedDlg(parent, wxPoint(500, 500), wxSize(120, 80)) {}

    // Stores its arguments for the tests, then fills two bands: rows 20 to 79 over the full 120
    // pixels, and rows 0 to 19 from x = 20 on. Together they cover 120 x 80 apart from the missing
    // corner.
    void drawShape(wxDC& dc, wxColour colour, wxPoint position, wxSize size) override
    {
        // Tests compare this count before and after a showing, not with a fixed number, so it does
        // not matter how often one showing draws.
        ++drawn;
        lastColour = colour;
        lastPosition = position;
        lastSize = size;
        // Brush and pen share the colour because DrawRectangle outlines with the pen; a different
        // pen would give the shape an edge of another colour.
        dc.SetBrush(wxBrush(colour));
        dc.SetPen(wxPen(colour));
        dc.DrawRectangle(0, 20, 120, 60);
        dc.DrawRectangle(20, 0, 100, 20);
    }

    int drawn = 0;
    wxColour lastColour;
    wxPoint lastPosition;
    wxSize lastSize;
};

// Gives each test a visible owner frame and a popup that is still hidden. The popup is the frame's
// child, so it goes when the frame is destroyed and needs no cleanup of its own.
class ShapedDlgTest : public ::testing::Test {
protected:
    ShapedDlgTest()
    {
        owner = new wxFrame(nullptr, wxID_ANY, "owner", wxPoint(40, 40), wxSize(800, 600));
        showAndWait(owner);
        popup = new CornerPopup(owner);
    }

    ~ShapedDlgTest() override
    {
        // The simulator presses the real button, so one still held here would carry over into the
        // next test.
        wxUIActionSimulator().MouseUp();
        owner->Destroy();
        // Destroying a frame is put off until the event loop is idle; pumping lets it finish
        // before the next test builds its windows.
        pumpEvents(20);
    }

    // Returns only once the system reports the pointer at the spot, then pumps so that the
    // resulting motion events are handled before the caller checks anything.
    void movePointer(const wxPoint& screen)
    {
        wxUIActionSimulator().MouseMove(screen);
        waitUntil([&] { return wxGetMousePosition() == screen; });
        pumpEvents(10);
    }

    // An event of the type as the global catchers see it.
    bool offer(wxEventType type)
    {
        // The event carries no position, so tests place the real pointer with movePointer before
        // calling this. In these tests false comes with the popup closing and true with it staying
        // open.
        wxMouseEvent event(type);
        event.SetEventObject(owner);
        return GlobalEventManager::handleEvent(event, nullptr);
    }

    DialogEnvironment environment;
    wxFrame* owner = nullptr;
    CornerPopup* popup = nullptr;
};

TEST_F(ShapedDlgTest, EveryShowingRenewsTheShapeAndPositionIsNotApplied)
{
    EXPECT_FALSE(popup->IsShown());
    EXPECT_EQ(popup->getLastPosition(), wxPoint(0, 0));
    EXPECT_TRUE(popup->HasFlag(wxFRAME_SHAPED));
    EXPECT_TRUE(popup->HasFlag(wxFRAME_FLOAT_ON_PARENT));
    // Read just before the showing, so that earlier drawing is not counted.
    const int before = popup->drawn;
    popup->Show(true);
    waitShown(popup);
    EXPECT_GT(popup->drawn, before);
    EXPECT_EQ(popup->lastColour, wxColour(196, 196, 196));
    EXPECT_EQ(popup->lastPosition, wxPoint(0, 0));
    // The size handed to drawShape is wxDefaultSize rather than the popup's 120 x 80, so a shape
    // cannot be scaled from that argument. CornerPopup uses fixed numbers instead.
    EXPECT_EQ(popup->lastSize, wxDefaultSize);
    popup->Hide();
    const int again = popup->drawn;
    popup->Show(true);
    // Checked without pumping events, so the shape has to be redrawn within the Show call itself,
    // even though nothing changed since the last showing.
    EXPECT_GT(popup->drawn, again);

    popup->SetSize(wxSize(150, 90));
    EXPECT_EQ(popup->GetSize(), wxSize(150, 90));
    EXPECT_EQ(popup->getDialogSize(), wxSize(150, 90));
}

TEST_F(ShapedDlgTest, CentringNeedsAWindow)
{
    // A known starting place makes it visible that centring on null leaves the popup where it was.
    popup->SetPosition(wxPoint(100, 100));
    popup->centreOn(nullptr);
    EXPECT_EQ(popup->GetScreenPosition(), wxPoint(100, 100));
    popup->centreOn(owner);
    const wxPoint o = owner->GetScreenPosition();
    const wxSize s = owner->GetSize();
    // 120 and 80 are the popup's own size. With an owner of 800 x 600 the offset from its corner
    // is (800 - 120) / 2 = 340 across and (600 - 80) / 2 = 260 down.
    EXPECT_EQ(popup->GetScreenPosition(), wxPoint(o.x + (s.x - 120) / 2, o.y + (s.y - 80) / 2));
}

TEST_F(ShapedDlgTest, EscapeCancelsAndConsumesTheKey)
{
    bool ownerSawIt = false;
    owner->Bind(wxEVT_KEY_DOWN, [&](wxKeyEvent&) { ownerSawIt = true; });
    popup->Show(true);
    // The key goes to the owner, not to the popup, so the popup can react only through the global
    // catchers.
    sendKeyDown(owner, WXK_ESCAPE);
    EXPECT_TRUE(popup->IsShown()) << "no key catcher of its own";
    EXPECT_TRUE(ownerSawIt);

    // The first half left the flag true; without the reset the check for a consumed key could not
    // pass.
    ownerSawIt = false;
    // Once it is registered for key-down, the popup gets Escape before the owner's handler, closes
    // with wxID_CANCEL and keeps the key from going further.
    GlobalEventManager::registerCatcher(popup, wxEVT_KEY_DOWN, true);
    sendKeyDown(owner, WXK_ESCAPE);
    EXPECT_FALSE(ownerSawIt);
    EXPECT_FALSE(popup->IsShown());
    EXPECT_EQ(popup->getResult(), wxID_CANCEL);
}

TEST_F(ShapedDlgTest, PointerAwayOrClickOutsideCancel)
{
    // At 300,300 the popup's right edge is at x = 420. The later spots at 450 and 480 are
    // therefore 30 and 60 pixels outside, on either side of the 40 pixel limit.
    popup->SetPosition(wxPoint(300, 300));
    movePointer(wxPoint(320, 320));
    popup->Show(true);
    waitShown(popup);
    // The real pointer's motion events reach the popup's catcher as they happen.
    movePointer(wxPoint(330, 330));
    movePointer(wxPoint(300 + 120 + 30, 330));
    EXPECT_TRUE(popup->IsShown()) << "still within 40 pixels";
    movePointer(wxPoint(300 + 120 + 60, 330));
    EXPECT_FALSE(popup->IsShown()) << "moved away";
    EXPECT_EQ(popup->getResult(), wxID_CANCEL);

    // With the pointer rule off, the move to 700,700 leaves the popup open, so its closing further
    // down can come only from the click rule.
    popup->disableAutoCloseOnMousemove();
    popup->Show(true);
    movePointer(wxPoint(700, 700));
    wxUIActionSimulator().MouseDown();
    waitUntil([] { return wxGetMouseState().LeftIsDown(); });
    EXPECT_FALSE(offer(wxEVT_LEFT_UP));
    EXPECT_FALSE(popup->IsShown());
    wxUIActionSimulator().MouseUp();
}

TEST_F(ShapedDlgTest, AfterADragNeitherRuleClosesUntilShownAgain)
{
    popup->SetPosition(wxPoint(300, 300));
    popup->Show(true);
    waitShown(popup);
    // The press goes straight to the popup's handler with the grab point 60,40, which stays under
    // the pointer while dragging.
    wxMouseEvent press(wxEVT_LEFT_DOWN);
    press.SetPosition(wxPoint(60, 40));
    popup->GetEventHandler()->ProcessEvent(press);
    ASSERT_TRUE(popup->isDragging());
    // The pointer goes to 385,355; less the grab point 60,40 this puts the popup's corner at
    // 325,315.
    movePointer(wxPoint(300 + 60 + 25, 300 + 40 + 15));
    offer(wxEVT_MOTION);
    EXPECT_EQ(popup->GetScreenPosition(), wxPoint(325, 315)) << "follows the pointer";
    EXPECT_TRUE(offer(wxEVT_LEFT_UP));
    EXPECT_FALSE(popup->isDragging());

    // Far beyond the 40 pixel margin, so either offered motion would close the popup if the rule
    // were still on.
    movePointer(wxPoint(900, 700));
    EXPECT_TRUE(offer(wxEVT_MOTION));
    EXPECT_TRUE(offer(wxEVT_MOTION));
    EXPECT_TRUE(popup->IsShown()) << "the rules stay off after the drag";

    popup->Hide();
    popup->Show(true);
    // This spot is inside the popup as the drag left it, so the next move to 900,700 is one from
    // inside to far outside, which the renewed rule must catch.
    movePointer(wxPoint(340, 330));
    offer(wxEVT_MOTION);
    movePointer(wxPoint(900, 700));
    EXPECT_FALSE(offer(wxEVT_MOTION));
    EXPECT_FALSE(popup->IsShown());
}

TEST_F(ShapedDlgTest, ShowModalReturnsTheResult)
{
    // Both rules are off so that the place of the real pointer cannot end a modal run before the
    // queued call does.
    popup->disableAutoCloseOnMousemove();
    popup->disableAutoCloseOnMouseclick();
    // Queued beforehand because showModal does not return until the popup is hidden; the call then
    // runs from inside the modal loop.
    wxTheApp->CallAfter([this] { popup->onOk(); });
    EXPECT_EQ(popup->showModal(), wxID_OK);
    wxTheApp->CallAfter([this] { popup->Hide(); });
    // The run before ended with wxID_OK, so -1 also shows that an old result is not returned
    // again.
    EXPECT_EQ(popup->showModal(), -1) << "hidden without a result";
    wxTheApp->CallAfter([this] { popup->onCancel(); });
    EXPECT_EQ(popup->showModal(), wxID_CANCEL);
}

TEST_F(ShapedDlgTest, ThePlainPopupGoesBelowItsOwnerWhateverItIsTold)
{
    auto* panel = new wxPanel(owner, wxID_ANY, wxPoint(30, 40), wxSize(200, 100));
    auto* plain = new MacPopup(panel);
    plain->SetSize(wxSize(50, 20));
    EXPECT_EQ(plain->getPanel(), nullptr);
    EXPECT_EQ(plain->GetParent(), panel);
    EXPECT_TRUE(plain->HasFlag(wxNO_BORDER));
    plain->Position(wxPoint(500, 500), wxSize(10, 10));
    const wxPoint first = plain->GetScreenPosition();
    // The offset 1,18 is counted from the panel's screen corner; the requested 500,500 has no part
    // in it.
    EXPECT_EQ(first, panel->GetScreenPosition() + wxPoint(1, 18));
    // A second, quite different request must give the same place, and neither of the two requested
    // sizes may change the 50 x 20 set above.
    plain->Position(wxPoint(-30, 7), wxSize(300, 1));
    EXPECT_EQ(plain->GetScreenPosition(), first);
    EXPECT_EQ(plain->GetSize(), wxSize(50, 20));
}

}  // namespace
