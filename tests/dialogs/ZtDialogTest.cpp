// Frameless dialog base: showing and the catcher registrations, keeping inside the
// display however the dialog is placed, delayed show, the modal loop (results, the main
// window's lock, every way of hiding ending the loop), the auto-close rules and dragging.
#include "DialogTestSupport.h"
#include "core/GlobalEventManager.h"
#include "dialogs/DropDownCtrl.h"
#include "controls/ScrollPanel.h"
#include "dialogs/PopupCtrl.h"
#include "dialogs/ZtDialog.h"
#include "core/InputLock.h"
#include "core/WindowIds.h"
#include "support/GuiTestHelpers.h"
#include "support/PrivateDisplay.h"

#include <gtest/gtest.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/uiaction.h>

using namespace zt::test;

namespace {

// Sets up a shown owner frame with a panel and keeps a list of the dialogs made through
// makeDialog. By default no window manager runs; tests that depend on one start it themselves or
// use the derived pointer fixture.
class ZtDialogTest : public ::testing::Test {
protected:
    ZtDialogTest() : ZtDialogTest(false) {}

    // A window manager, when wanted, starts before the owner shows: one that adopts a window
    // already shown moves it a while later, away from where a test aims the pointer.
    explicit ZtDialogTest(bool withWindowManager)
    {
        if (withWindowManager)
            startWindowManager();
        owner = new wxFrame(nullptr, wxID_ANY, "owner", wxPoint(20, 20), wxSize(900, 700));
        ownerPanel = new wxPanel(owner, wxID_ANY);
        showAndWait(owner);
    }

    ~ZtDialogTest() override
    {
        // The dialogs go before their owner, while every pointer in the list is still valid. A
        // test that destroys a listed dialog itself has to take it off the list first.
        for (ZtDialog* dialog : made)
            dialog->Destroy();
        owner->Destroy();
        pumpEvents(20);
    }

    // Registers the dialog for cleanup. The position passed here is not applied, as a new dialog
    // reports 0,0, so tests that need a place set it before or while showing.
    ZtDialog* makeDialog(wxWindow* parent, const wxSize& size = wxSize(120, 90))
    {
        auto* dialog = new ZtDialog(parent, wxPoint(300, 300), size);
        made.push_back(dialog);
        return dialog;
    }

    static wxRect clientArea()
    {
        return wxDisplay(0u).GetClientArea();
    }

    DialogEnvironment environment;
    wxFrame* owner = nullptr;
    wxPanel* ownerPanel = nullptr;
    // Dialogs that the destructor still has to destroy; one that a test deletes itself must not
    // stay in here.
    std::vector<ZtDialog*> made;
};

TEST_F(ZtDialogTest, StartsHiddenUnplacedWithItsOneByOneKeyPanel)
{
    ZtDialog* dialog = makeDialog(owner);
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(dialog->getLastPosition(), wxPoint(0, 0));
    // -1 stands for "no answer yet" and is also what a modal run returns when the dialog is merely
    // hidden.
    EXPECT_EQ(dialog->getResult(), -1);
    ASSERT_NE(dialog->getKeyPanel(), nullptr);
    EXPECT_EQ(dialog->getKeyPanel()->GetId(), ZtDialog::KEY_PANEL_ID);
    // The panel's size is read only after the dialog has been shown.
    showAndWait(dialog);
    EXPECT_EQ(dialog->getKeyPanel()->GetSize(), wxSize(1, 1));
    EXPECT_TRUE(dialog->HasFlag(wxFRAME_FLOAT_ON_PARENT));
    EXPECT_TRUE(dialog->HasFlag(wxFRAME_TOOL_WINDOW));
    // Without a parent there is no window to float above, so the dialog stays on top of all
    // windows instead.
    EXPECT_TRUE(makeDialog(nullptr)->HasFlag(wxSTAY_ON_TOP));
}

TEST_F(ZtDialogTest, HiddenBeforeTheWindowAppearedStaysHidden)
{
    ZtDialog* dialog = makeDialog(owner);
    dialog->Show(true);
    // Follows at once, with no events handled in between, so the hide overtakes a window that has
    // not appeared yet. The long pump afterwards gives a late appearance the chance to bring it
    // back.
    dialog->Show(false);
    pumpEvents(200);
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_FALSE(dialog->IsShownOnScreen());
}

TEST_F(ZtDialogTest, ShowingTwiceListsAndRegistersOnceAndHidingUndoesIt)
{
    ZtDialog* dialog = makeDialog(owner);
    const std::size_t before = GlobalEventManager::size();
    dialog->Show(true);
    const std::size_t shown = GlobalEventManager::size();
    // Navigation, key-down, close, motion, leave and left-up with the default rules.
    EXPECT_EQ(shown - before, 6u);
    // Showing an open dialog again must add nothing: a second set of catchers would handle each
    // event twice and could outlive the hide.
    dialog->Show(true);
    EXPECT_EQ(GlobalEventManager::size(), shown);
    EXPECT_EQ(std::count(ZtDialog::getOpenDialogs().begin(), ZtDialog::getOpenDialogs().end(), dialog), 1);
    dialog->Show(false);
    // Hiding has to remove all the catchers, or they would go on calling a dialog that is closed.
    EXPECT_EQ(GlobalEventManager::size(), before);
    EXPECT_TRUE(ZtDialog::getOpenDialogs().empty());
    // The pointer distance remembered for the auto-close rule is dropped too, so the next showing
    // starts afresh.
    EXPECT_EQ(dialog->getClosestDistance(), -1);
}

TEST_F(ZtDialogTest, EveryWayOfPlacingKeepsTheDialogOnTheDisplay)
{
    ZtDialog* dialog = makeDialog(owner, wxSize(200, 100));
    dialog->SetSize(wxSize(200, 100));
    const wxRect area = clientArea();
    const wxSize size = dialog->GetSize();

    dialog->SetPosition(wxPoint(area.GetRight() + 50, 40));
    // The limit leaves one pixel free at the right. On an area from 0 to 1280, a dialog 200 wide
    // ends up at 1280 - 1 - 200 = 1079.
    EXPECT_EQ(dialog->GetPosition(), wxPoint(area.x + area.width - 1 - size.x, 40));
    // The position remembered is the corrected one, not the one asked for.
    EXPECT_EQ(dialog->getLastPosition(), dialog->GetPosition());

    // Left and bottom at once: -30 is raised to the area's left edge exactly, while the bottom
    // again leaves one pixel free.
    dialog->SetPosition(wxPoint(-30, area.GetBottom() - 10));
    EXPECT_EQ(dialog->GetPosition(), wxPoint(area.x, area.y + area.height - 1 - size.y));

    // The toolkit's own ways of moving go through the same rule.
    static_cast<wxWindow*>(dialog)->Move(area.GetRight() - 20, 10);
    EXPECT_EQ(dialog->GetPosition().x, area.x + area.width - 1 - size.x);
    static_cast<wxWindow*>(dialog)->SetSize(area.GetRight() - 20, 10, 200, 100);
    EXPECT_EQ(dialog->GetPosition().x, area.x + area.width - 1 - size.x);
    static_cast<wxWindow*>(dialog)->SetPosition(wxPoint(5000, 5000));
    // Asks only that the whole rectangle lies on the display, since here the exact spot does not
    // matter.
    EXPECT_TRUE(area.Contains(wxRect(dialog->GetPosition(), size)));
    dialog->Centre();
    EXPECT_TRUE(area.Contains(wxRect(dialog->GetPosition(), size)));

    // A placed dialog that grows stays on the display.
    dialog->SetPosition(wxPoint(area.GetRight() - 210, 50));
    // With its left edge 210 pixels from the right border, a width of 400 would stick out by
    // nearly 190, so growing also has to shift the dialog to the left.
    static_cast<wxWindow*>(dialog)->SetSize(400, 100);
    EXPECT_EQ(dialog->GetPosition().x, area.x + area.width - 1 - 400);
    // The area that counts as inside for clicks must grow with the window, or a click on the new
    // part would be taken as outside.
    EXPECT_EQ(dialog->getClickRegion().GetBox(), wxRect(0, 0, 400, 100));
}

TEST_F(ZtDialogTest, CentreOnAWindowUsesItsScreenRectangle)
{
    ZtDialog* dialog = makeDialog(owner, wxSize(100, 50));
    dialog->SetSize(wxSize(100, 50));
    dialog->centreOn(owner);
    const wxPoint origin = owner->GetScreenPosition();
    const wxSize outer = owner->GetSize();
    // For an outer size of 900 x 700 the offset is (900 - 100) / 2 = 400 and (700 - 50) / 2 = 325,
    // counted from the owner's screen corner.
    EXPECT_EQ(dialog->GetPosition(),
              wxPoint(origin.x + (outer.x - 100) / 2, origin.y + (outer.y - 50) / 2));
}

TEST_F(ZtDialogTest, DelayedShowAppearsLaterAndAnOppositeRequestCancelsIt)
{
    ZtDialog* dialog = makeDialog(owner);
    dialog->delayedShow(300, true);
    dialog->delayedShow(300, false);
    // Longer than the 300 of both requests, so whichever is still pending has fired by the time of
    // the check.
    letTimersRun(450);
    EXPECT_FALSE(dialog->IsShown());

    dialog->delayedShow(30, true);
    // Even a short delay must not show the dialog within the call itself.
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_TRUE(waitUntil([&] { return dialog->IsShown(); }));

    // An explicit Show cancels a pending request.
    dialog->delayedShow(60, false);
    dialog->Show(true);
    // Runs well past the 60 of the pending hide, which would close the dialog here if Show had not
    // cancelled it.
    letTimersRun(150);
    EXPECT_TRUE(dialog->IsShown());
}

TEST_F(ZtDialogTest, ModalResultsForOkEscapeCloseAndPlainHide)
{
    ZtDialog* dialog = makeDialog(owner);
    // The action is carried out while the modal loop runs, and the value returned is the dialog's
    // result once the loop has ended.
    EXPECT_EQ(runModal(dialog, [&] { dialog->onOk(); }), wxID_OK);
    // Sent to the key panel because a dialog takes Escape only from inside itself.
    EXPECT_EQ(runModal(dialog, [&] { sendKeyDown(dialog->getKeyPanel(), WXK_ESCAPE); }), wxID_CANCEL);
    EXPECT_EQ(runModal(dialog, [&] { dialog->Close(); }), wxID_CANCEL);
    // Close counts as cancelling and does not delete the dialog, which is why the same one can be
    // run again below.
    EXPECT_FALSE(dialog->IsBeingDeleted());
    // A new run starts without a result: the last answer is not returned again.
    EXPECT_EQ(runModal(dialog, [&] { dialog->Hide(); }), -1);
    EXPECT_FALSE(dialog->isModal());
}

TEST_F(ZtDialogTest, ModalRunLocksTheMainWindowExceptForTheDialog)
{
    // This frame carries MAIN_FRAME_ID, unlike the fixture's owner, and so is the window that a
    // modal run locks.
    auto* main = new wxFrame(nullptr, MAIN_FRAME_ID, "main", wxPoint(30, 30), wxSize(400, 300));
    wxWindow* mainChild = new wxPanel(main);
    showAndWait(main);
    int clicks = 0;
    mainChild->Bind(wxEVT_LEFT_DOWN, [&](wxMouseEvent&) { ++clicks; });
    // Sends the press through the window's own handler chain with that window named as its source,
    // so the lock can tell a click on the main window from one on the dialog.
    auto click = [&](wxWindow* window) {
        wxMouseEvent event(wxEVT_LEFT_DOWN);
        event.SetEventObject(window);
        window->GetEventHandler()->ProcessEvent(event);
    };

    ZtDialog* dialog = makeDialog(main);
    int dialogClicks = 0;
    dialog->getKeyPanel()->Bind(wxEVT_LEFT_DOWN, [&](wxMouseEvent&) { ++dialogClicks; });
    bool lockedInside = false;
    wxWindow* exception = nullptr;
    const int result = runModal(dialog, [&] {
        // Read while the loop is running, because the lock is gone again by the time runModal
        // returns.
        lockedInside = InputLock::isLocked();
        exception = InputLock::getException();
        click(mainChild);
        click(dialog->getKeyPanel());
        dialog->onOk();
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_TRUE(lockedInside);
    EXPECT_EQ(exception, dialog);
    EXPECT_EQ(clicks, 0);
    // The dialog is the lock's exception, and that has to cover its children too: the click went
    // to its key panel.
    EXPECT_EQ(dialogClicks, 1);
    EXPECT_FALSE(InputLock::isLocked());
    // The same click that was swallowed a moment ago now counts, which shows that the earlier zero
    // came from the lock.
    click(mainChild);
    EXPECT_EQ(clicks, 1);
    dialog->Destroy();
    // The dialog is already on its way out and is a child of this main frame; left in the list, it
    // would be destroyed a second time by the fixture.
    made.clear();
    main->Destroy();
    pumpEvents(20);
}

TEST_F(ZtDialogTest, HidingThroughTheToolkitOrDestroyingEndsTheLoop)
{
    ZtDialog* dialog = makeDialog(owner);
    // Hiding through the base class passes by the dialog's own answers, yet it has to end the loop
    // all the same, or the run would never return.
    EXPECT_EQ(runModal(dialog, [&] { static_cast<wxWindow*>(dialog)->Hide(); }), -1);
    dialog->setAutoCloseOnParentMoveOrResize(true);
    EXPECT_EQ(runModal(dialog, [&] { dialog->Show(false); }), -1);

    // Created directly and not through makeDialog, so the fixture's list never holds a pointer to
    // the deleted dialog.
    auto* doomed = new ZtDialog(owner, wxDefaultPosition, wxSize(50, 50));
    // Gives the run a main window to lock, so that the check on the released lock means something.
    auto* main = new wxFrame(nullptr, MAIN_FRAME_ID, "main", wxPoint(30, 30), wxSize(200, 100));
    // Deletes at once instead of calling Destroy, so the destructor runs inside the dialog's own
    // loop. It has to end that loop, leave the list of open dialogs and release the lock.
    const int result = runModal(doomed, [&] { delete doomed; });
    EXPECT_EQ(result, -1);
    EXPECT_TRUE(ZtDialog::getOpenDialogs().empty());
    EXPECT_FALSE(InputLock::isLocked());
    main->Destroy();
}

TEST_F(ZtDialogTest, EscapeInAnotherWindowIsNotTheDialogs)
{
    ZtDialog* dialog = makeDialog(owner);
    dialog->Show(true);
    // The dialog's key catcher sees this key as well, but has to let it pass because it was
    // pressed in a window outside the dialog.
    sendKeyDown(ownerPanel, WXK_ESCAPE);
    EXPECT_TRUE(dialog->IsShown());
    sendKeyDown(dialog->getKeyPanel(), WXK_ESCAPE);
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(dialog->getResult(), wxID_CANCEL);
}

TEST_F(ZtDialogTest, ClosingTheOwnerCancelsThePopupAndStillCloses)
{
    ZtDialog* dialog = makeDialog(owner);
    int ownerCloses = 0;
    owner->Bind(wxEVT_CLOSE_WINDOW, [&](wxCloseEvent& e) {
        ++ownerCloses;
        // The veto keeps the owner alive, so that the fixture can destroy it in the usual way
        // afterwards.
        e.Veto();
    });
    dialog->Show(true);
    owner->Close();
    // The popup reacts to the close without stopping it: the owner's own handler still runs,
    // exactly once.
    EXPECT_EQ(ownerCloses, 1);
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(dialog->getResult(), wxID_CANCEL);
}

TEST_F(ZtDialogTest, MovingTheOwnerHidesAPopupWithoutAResult)
{
    startWindowManager();
    ZtDialog* dialog = makeDialog(owner);
    dialog->setAutoCloseOnParentMoveOrResize(true);
    showAt(dialog, wxPoint(300, 300));
    ASSERT_TRUE(dialog->IsShown());
    // A real move of the frame, whose notice arrives later; hence the wait instead of a direct
    // check.
    owner->Move(owner->GetPosition() + wxPoint(40, 30));
    EXPECT_TRUE(waitUntil([&] { return !dialog->IsShown(); }));
    // The popup is only put away, not answered, so the result stays -1 and not wxID_CANCEL.
    EXPECT_EQ(dialog->getResult(), -1);
}

// The toolkit also sends size events that change nothing (a window just shown settling);
// a popup opened meanwhile stays, a real resize hides it.
TEST_F(ZtDialogTest, OnlyARealResizeOfTheOwnerHidesAPopup)
{
    startWindowManager();
    ZtDialog* dialog = makeDialog(owner);
    dialog->setAutoCloseOnParentMoveOrResize(true);
    showAt(dialog, wxPoint(300, 300));
    owner->SendSizeEvent();  // handled before it returns
    EXPECT_TRUE(dialog->IsShown());
    // This time the size really differs, by 30 x 20, which separates it from the size event above
    // that changed nothing.
    owner->SetSize(owner->GetSize() + wxSize(30, 20));
    EXPECT_TRUE(waitUntil([&] { return !dialog->IsShown(); }));
}

TEST_F(ZtDialogTest, ScrollingTheViewThatHoldsThePopupHidesIt)
{
    auto* scroll = new ScrollPanel(ownerPanel, wxPoint(0, 0), wxSize(200, 100), 100);
    // With 600 pixels of content in a view 100 high there is room to scroll; without it scrollTo
    // could not move anything.
    auto* content = new wxPanel(scroll->getContentPanel(), wxID_ANY, wxDefaultPosition, wxSize(150, 600));
    scroll->getContentPanel()->GetSizer()->Add(content);
    scroll->refresh();
    // Its parent lies inside the scrolled view, while the other popup hangs on the frame around
    // it. Only the first one's place is upset by the scrolling.
    ZtDialog* inside = makeDialog(content);
    ZtDialog* elsewhere = makeDialog(owner);
    inside->setAutoCloseOnParentScroll(true);
    elsewhere->setAutoCloseOnParentScroll(true);
    inside->Show(true);
    elsewhere->Show(true);
    scroll->scrollTo(200, 0);
    pumpEvents(50);
    EXPECT_FALSE(inside->IsShown());
    EXPECT_EQ(inside->getResult(), -1);
    // The rule is on for this popup too, so it stays open because the scrolled view does not hold
    // its parent.
    EXPECT_TRUE(elsewhere->IsShown());
}

TEST_F(ZtDialogTest, EarliestShownDialogAnswersForAPoint)
{
    ZtDialog* first = makeDialog(owner);
    ZtDialog* second = makeDialog(owner);
    first->SetPosition(wxPoint(300, 300));
    second->SetPosition(wxPoint(350, 320));
    // Shown in the reverse of the order in which they were made, so that the order of showing and
    // that of creation give different answers.
    second->Show(true);
    first->Show(true);
    // 360,330 lies in both dialogs: the first covers x 300 to 419 and y 300 to 389, the second
    // begins at 350,320. The one shown earlier wins.
    EXPECT_EQ(ZtDialog::getDlgOnPos(wxPoint(360, 330)), second);
    // Only the first dialog covers this point, so being shown later does not keep it from
    // answering.
    EXPECT_EQ(ZtDialog::getDlgOnPos(wxPoint(305, 305)), first);
    EXPECT_EQ(ZtDialog::getDlgOnPos(wxPoint(10, 900)), nullptr);
}

// Adds real pointer input to the fixture. It asks the base for a window manager and waits until
// the owner is active; each helper then returns only after its event has been handled, so the
// checks can follow directly.
class ZtDialogPointerTest : public ZtDialogTest {
protected:
    ZtDialogPointerTest() : ZtDialogTest(true)
    {
        owner->Raise();
        waitUntil([&] { return owner->IsActive(); });
    }

    // Moves the pointer and waits until the motion has been handled (every spot the tests
    // use lies on the owner or a dialog, so a motion event comes).
    void moveTo(const wxPoint& p)
    {
        // Set up before the move, so the motion cannot be missed.
        EventWatch moved(wxEVT_MOTION);
        wxUIActionSimulator().MouseMove(p);
        // Both conditions are needed: the pointer can be in place before its event is handled, and
        // an earlier motion may be counted while it is still on its way. Moving to the spot where
        // the pointer already is would bring no motion and fail.
        EXPECT_TRUE(waitUntil([&] { return wxGetMousePosition() == p && moved.count() > 0; }))
            << "no motion handled at " << p.x << "," << p.y;
    }

    // Presses or releases the left button, or both, and waits until that has been handled.
    static void press() { realButton(wxEVT_LEFT_DOWN, [](wxUIActionSimulator& sim) { sim.MouseDown(); }); }
    static void release() { realButton(wxEVT_LEFT_UP, [](wxUIActionSimulator& sim) { sim.MouseUp(); }); }
    static void click() { realButton(wxEVT_LEFT_UP, [](wxUIActionSimulator& sim) { sim.MouseClick(); }); }

private:
    // Waits for the last event that the action causes; for a full click that is the release, so
    // its press has been dealt with by then too.
    static void realButton(wxEventType last, void (*send)(wxUIActionSimulator&))
    {
        EventWatch handled(last);
        wxUIActionSimulator sim;
        send(sim);
        EXPECT_TRUE(handled.waitFor());
    }
};

TEST_F(ZtDialogPointerTest, ClickOutsideCancelsAndStillReachesTheClickedWindow)
{
    ZtDialog* dialog = makeDialog(owner);
    // Leaves the click rule as the only one that can close the dialog while the pointer travels.
    dialog->disableAutoCloseOnMousemove();
    showAt(dialog, wxPoint(500, 400));
    int ownerClicks = 0;
    ownerPanel->Bind(wxEVT_LEFT_UP, [&](wxMouseEvent& e) {
        ++ownerClicks;
        // Lets the event go on to other handlers, so that counting does not change how the click
        // is treated.
        e.Skip();
    });

    // A click inside leaves it open.
    moveTo(dialog->GetScreenPosition() + wxPoint(60, 45));
    click();
    EXPECT_TRUE(dialog->IsShown());

    moveTo(ownerPanel->ClientToScreen(wxPoint(100, 100)));
    click();
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(dialog->getResult(), wxID_CANCEL);
    // One, not two: the click inside the dialog never came to the owner's panel, and the one that
    // closed the dialog was not swallowed.
    EXPECT_EQ(ownerClicks, 1);
}

TEST_F(ZtDialogPointerTest, ClickOnAnIgnoredWindowKeepsThePopupButNotOnItsChild)
{
    auto* opener = new wxPanel(ownerPanel, wxID_ANY, wxPoint(50, 50), wxSize(120, 80));
    // Lies within the opener, from 70,40 to 110,70, so 10,10 hits the opener itself and the
    // child's 20,15 is in the child's middle.
    auto* child = new wxPanel(opener, wxID_ANY, wxPoint(70, 40), wxSize(40, 30));
    ZtDialog* dialog = makeDialog(owner);
    dialog->disableAutoCloseOnMousemove();
    // The list matches the exact window under the pointer. Its children do not count, so a click
    // on one of them closes the dialog.
    dialog->addToIgnoreListForAutoClose(opener);
    showAt(dialog, wxPoint(500, 400));
    moveTo(opener->ClientToScreen(wxPoint(10, 10)));
    click();
    EXPECT_TRUE(dialog->IsShown());
    moveTo(child->ClientToScreen(wxPoint(20, 15)));
    click();
    EXPECT_FALSE(dialog->IsShown());
}

TEST_F(ZtDialogPointerTest, PointerTurningAwayBeyondTheMarginCancels)
{
    ZtDialog* dialog = makeDialog(owner, wxSize(100, 80));
    dialog->SetSize(wxSize(100, 80));
    // Starts far from the dialog, since the rule must not cancel a popup that the pointer has yet
    // to reach.
    moveTo(ownerPanel->ClientToScreen(wxPoint(40, 40)));
    dialog->SetPosition(wxPoint(500, 400));
    dialog->enableAutoCloseOnMousemove(true);
    showAt(dialog, wxPoint(500, 400));
    const wxPoint origin = dialog->GetScreenPosition();
    // The window manager may have placed the frame elsewhere than asked, so the path is counted
    // from where it really is.
    const wxPoint ownerOrigin = waitPlaced(owner).GetPosition();
    // Towards the dialog: it stays.
    for (int step = 1; step <= 4; ++step)
        moveTo(wxPoint(40 + step * 100, 40 + step * 80) + ownerOrigin);
    EXPECT_TRUE(dialog->IsShown());
    // Away again, but within 40 pixels of its rectangle: still open.
    moveTo(origin + wxPoint(50, 40));
    // The dialog is 100 wide, so this is 30 pixels past its right edge; the last move, to 180, is
    // 80 past it.
    moveTo(origin + wxPoint(100 + 30, 40));
    EXPECT_TRUE(dialog->IsShown());
    // Further away beyond the margin: cancelled.
    moveTo(origin + wxPoint(100 + 80, 40));
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(dialog->getResult(), wxID_CANCEL);
}

TEST_F(ZtDialogPointerTest, DraggingMovesAMoveableDialogOnly)
{
    ZtDialog* dialog = makeDialog(owner, wxSize(120, 90));
    // Both rules are off, so no move or release of the drag can close the dialog.
    dialog->disableAutoCloseOnMouseclick();
    dialog->disableAutoCloseOnMousemove();
    showAt(dialog, wxPoint(400, 300));
    const wxPoint start = dialog->GetPosition();
    // Takes hold of the middle of the 120 x 90 dialog and moves in five steps, for 40,30 by 8,6
    // each. Multiplying before dividing makes the last step land exactly on the full distance.
    auto drag = [&](const wxPoint& by) {
        moveTo(dialog->GetScreenPosition() + wxPoint(60, 45));
        press();
        const wxPoint from = wxGetMousePosition();
        for (int i = 1; i <= 5; ++i)
            moveTo(from + wxPoint(by.x * i / 5, by.y * i / 5));
        release();
    };
    drag(wxPoint(40, 30));
    EXPECT_EQ(dialog->GetPosition(), start + wxPoint(40, 30));
    dialog->disableMoveable();
    drag(wxPoint(40, 30));
    // The second drag would have added another 40,30; the unchanged position shows that
    // disableMoveable also works on a dialog that is already open.
    EXPECT_EQ(dialog->GetPosition(), start + wxPoint(40, 30));
}

TEST_F(ZtDialogTest, EscapeInAnOpenDropDownListClosesTheListNotTheDialog)
{
    ZtDialog* dialog = makeDialog(owner, wxSize(250, 120));
    wxArrayString options;
    options.Add("alpha");
    options.Add("beta");
    auto* dropDown = new DropDownCtrl(dialog, 7, "alpha", options, wxPoint(10, 10), wxSize(150, 24));
    dialog->Show(true);
    // The checks below send Escape to the drop-down's field with its list first open and then
    // closed.
    ASSERT_NE(dropDown->getPopup(), nullptr);
    wxWindow* field = dialog->FindWindow(DropDownCtrl::TEXT_FIELD_ID);
    ASSERT_NE(field, nullptr);
    dropDown->getPopup()->Show(true);
    // While the list is open, Escape belongs to it, although the field lies inside the dialog and
    // the dialog's key catcher is registered.
    sendKeyDown(field, WXK_ESCAPE);
    EXPECT_TRUE(dialog->IsShown());
    // The test closes the list itself, so the same key in the same field now has no list to go to
    // and cancels the dialog.
    dropDown->getPopup()->Show(false);
    sendKeyDown(field, WXK_ESCAPE);
    EXPECT_FALSE(dialog->IsShown());
}

}  // namespace
