// The cursor manager: shapes over one window or the whole application, the owner lock
// (other owners refused, cursor-update events swallowed), the busy cursor, and what
// reset puts back.
#include "ControlTestSupport.h"
#include "controls/CursorManager.h"
#include "support/GuiTestHelpers.h"

#include <functional>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/utils.h>

using namespace zt::test;

namespace {

// Each test gets its own shown frame, but the cursor manager is one shared object whose lock, busy
// state and cursor would carry over from test to test. It is therefore reset before and after each
// of them. Most requests take a window, where null means the whole application, and an owner,
// where null means no lock.
class CursorManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        f.show();
        cursors = CursorManager::getInstance();
        cursors->reset();
    }
    // This runs before the fixture's members are destroyed, so the reset still finds the frame and
    // panel alive.
    void TearDown() override { cursors->reset(); }

    // Declared before the frame, the routing is built first and destroyed last, so events sent
    // while the frame is built or torn down are filtered too.
    CatcherRouting routing;
    TestFrame f;
    CursorManager* cursors = nullptr;
    // Only the addresses of these two serve as owner tokens; their values are never read.
    int ownerA = 0;
    int ownerB = 0;
};

}  // namespace

TEST_F(CursorManagerTest, OneManagerRegisteredForCursorUpdates)
{
    EXPECT_EQ(CursorManager::getInstance(), cursors);
    EXPECT_FALSE(cursors->isLocked());
    EXPECT_FALSE(cursors->isBusy());
}

TEST_F(CursorManagerTest, EachShapeShowsItsStockCursorApplicationWide)
{
    const struct {
        std::function<void()> request;
        wxStockCursor stock;
    } cases[] = {
        {[&] { cursors->left(nullptr, nullptr); }, wxCURSOR_POINT_LEFT},
        {[&] { cursors->right(nullptr, nullptr); }, wxCURSOR_POINT_RIGHT},
        {[&] { cursors->leftRight(nullptr, nullptr); }, wxCURSOR_SIZEWE},
        {[&] { cursors->topDown(nullptr, nullptr); }, wxCURSOR_SIZENS},
        {[&] { cursors->hand(nullptr, nullptr); }, wxCURSOR_HAND},
        {[&] { cursors->text(nullptr, nullptr); }, wxCURSOR_IBEAM},
        {[&] { cursors->arrow(nullptr, nullptr); }, wxCURSOR_ARROW},
        {[&] { cursors->setCursor(wxCursor(wxCURSOR_CROSS), nullptr, nullptr); }, wxCURSOR_CROSS},
    };
    // There is no reset between the rows, so each request must also replace the shape left by the
    // row before it.
    for (const auto& c : cases) {
        c.request();
        EXPECT_EQ(shownCursor(f.frame), typeOf(c.stock)) << c.stock;
        EXPECT_FALSE(cursors->isLocked()) << "a request without owner does not lock";
    }
    cursors->reset();
    EXPECT_EQ(shownCursor(f.frame), GDK_BLANK_CURSOR) << "the application-wide default is back";
}

TEST_F(CursorManagerTest, TheOwnerHoldsItsCursorUntilReset)
{
    cursors->leftRight(nullptr, &ownerA);
    EXPECT_TRUE(cursors->isLocked());
    EXPECT_EQ(cursors->getLockOwner(), &ownerA);
    EXPECT_EQ(shownCursor(f.frame), typeOf(wxCURSOR_SIZEWE));

    // Another owner, or none, changes nothing.
    cursors->hand(nullptr, &ownerB);
    // The four refused requests cover another owner, no owner, a single window and the busy
    // cursor. The panel is checked as well, because a refused request must not leave its shape on
    // the window it named.
    cursors->text(nullptr, nullptr);
    cursors->hand(f.panel, &ownerB);
    cursors->busy(nullptr, &ownerB);
    EXPECT_EQ(shownCursor(f.frame), typeOf(wxCURSOR_SIZEWE));
    EXPECT_FALSE(f.panel->GetCursor().IsOk());
    EXPECT_FALSE(cursors->isBusy());
    EXPECT_EQ(cursors->getLockOwner(), &ownerA);

    // The owner itself changes the cursor and keeps the lock.
    cursors->topDown(nullptr, &ownerA);
    EXPECT_EQ(shownCursor(f.frame), typeOf(wxCURSOR_SIZENS));
    EXPECT_EQ(cursors->getLockOwner(), &ownerA);

    // reset releases the lock whoever holds it, and the next owner may take it.
    cursors->reset();
    EXPECT_FALSE(cursors->isLocked());
    EXPECT_EQ(shownCursor(f.frame), GDK_BLANK_CURSOR);
    cursors->hand(nullptr, &ownerB);
    EXPECT_EQ(cursors->getLockOwner(), &ownerB);
    EXPECT_EQ(shownCursor(f.frame), typeOf(wxCURSOR_HAND));

    // Setting a null owner drops the lock without a reset. The ownerless text request, refused
    // earlier in this test, then goes through.
    cursors->setLock(nullptr);
    EXPECT_FALSE(cursors->isLocked());
    cursors->text(nullptr, nullptr);
    EXPECT_EQ(shownCursor(f.frame), typeOf(wxCURSOR_IBEAM));
}

TEST_F(CursorManagerTest, WindowCursorIsSetAndResetOnThatWindow)
{
    cursors->hand(f.panel, nullptr);
    ASSERT_TRUE(f.panel->GetCursor().IsOk());
    // The inner GetCursor gives the native cursor held by the wx one, which is what GDK can report
    // a type for.
    EXPECT_EQ(gdk_cursor_get_cursor_type(f.panel->GetCursor().GetCursor()), typeOf(wxCURSOR_HAND));
    EXPECT_EQ(shownCursor(f.frame), GDK_BLANK_CURSOR) << "only the window changes";
    cursors->reset();
    EXPECT_FALSE(f.panel->GetCursor().IsOk()) << "the window's default cursor is back";
}

TEST_F(CursorManagerTest, CursorUpdatesAreSwallowedOnlyWhileLocked)
{
    int seen = 0;
    // Skip lets normal processing go on, so the counter watches deliveries without taking them.
    f.panel->Bind(wxEVT_SET_CURSOR, [&](wxSetCursorEvent& event) {
        ++seen;
        event.Skip();
    });
    auto update = [&] {
        wxSetCursorEvent event(5, 5);
        event.SetEventObject(f.panel);
        // ProcessEvent asks the installed event filters before any handler of the panel. A
        // swallowed event therefore never reaches the counting lambda, and without the routing
        // member nothing would be swallowed here.
        f.panel->GetEventHandler()->ProcessEvent(event);
    };

    update();
    EXPECT_EQ(seen, 1);
    cursors->leftRight(nullptr, &ownerA);
    update();
    update();
    EXPECT_EQ(seen, 1) << "no window replaces the owner's cursor";
    cursors->reset();
    update();
    EXPECT_EQ(seen, 2);
}

TEST_F(CursorManagerTest, BusyCursorAndWhatResetLeavesAlone)
{
    // Without an owner: the hourglass, no lock.
    cursors->hand(f.panel, nullptr);
    // The hand set on the panel just before stays in place underneath, which the checks after the
    // reset rely on.
    cursors->busy(f.panel, nullptr);
    EXPECT_TRUE(wxIsBusy());
    EXPECT_TRUE(cursors->isBusy());
    EXPECT_FALSE(cursors->isLocked());
    EXPECT_EQ(shownCursor(f.frame), GDK_WATCH);

    cursors->reset();
    EXPECT_FALSE(wxIsBusy());
    EXPECT_FALSE(cursors->isBusy());
    EXPECT_NE(shownCursor(f.frame), GDK_WATCH);
    ASSERT_TRUE(f.panel->GetCursor().IsOk()) << "ending the busy cursor leaves the window's cursor";
    EXPECT_EQ(gdk_cursor_get_cursor_type(f.panel->GetCursor().GetCursor()), typeOf(wxCURSOR_HAND));

    // With an owner: locked; a second busy before reset must not outlive that reset.
    cursors->busy(nullptr, &ownerA);
    EXPECT_EQ(cursors->getLockOwner(), &ownerA);
    // wx counts nested busy cursors and reports busy until each begin has been matched by an end.
    // If both calls began one, a single reset would leave wxIsBusy true.
    cursors->busy(nullptr, &ownerA);
    cursors->reset();
    EXPECT_FALSE(wxIsBusy());
    EXPECT_FALSE(cursors->isLocked());
}

TEST_F(CursorManagerTest, ResetAfterTheLastWindowWasDestroyedIsHarmless)
{
    auto* child = new wxPanel(f.panel, wxID_ANY, wxPoint(0, 0), wxSize(20, 20));
    cursors->hand(child, &ownerA);
    // A child window is deleted at once by Destroy, so the window last named to the manager is
    // gone by the time of the reset. The reset must still release the lock that ownerA took with
    // it.
    child->Destroy();
    pumpEvents(10);
    cursors->reset();
    EXPECT_FALSE(cursors->isLocked());
}
