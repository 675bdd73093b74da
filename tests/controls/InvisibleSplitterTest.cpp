// The invisible splitter, driven with the real pointer: the hot zone around the border,
// presses it swallows, a jump onto the border with the press, the drag and the release
// queued together, a press that the toolkit reports as a double click, live drags within the minimum sizes, the preview bar, collapsing
// (also a pane with content), the allowed direction, a release it never saw, resetting
// after the drag, dialogs over the border, a horizontal border, and a parent shrinking
// below its sizer's minimum.
#include "ControlTestSupport.h"
#include "XPointer.h"
#include "controls/CursorManager.h"
#include "controls/SplitterPreviewBar.h"
#include "controls/ZtInvisibleSplitter.h"
#include "support/GuiTestHelpers.h"

#include <gtest/gtest.h>
#include <memory>
#include <wx/uiaction.h>

using namespace zt::test;

namespace {

class InvisibleSplitterTest : public ::testing::Test {
protected:
    // Two panes side by side, `leftWidth` and `rightWidth` wide with `gap` pixels between
    // them, laid out by a horizontal box sizer on the frame's panel (or stacked in a
    // vertical one for a horizontal border). With `firstStretches` the first pane takes
    // whatever the second leaves, as the main window's main area does.
    void build(bool live, int leftWidth = 600, int rightWidth = 400, int gap = 0,
               wxOrientation orientation = wxVERTICAL, bool firstStretches = false)
    {
        const bool vertical = orientation == wxVERTICAL;
        first = new wxPanel(f.panel, wxID_ANY);
        second = new wxPanel(f.panel, wxID_ANY);
        first->SetBackgroundColour(wxColour(90, 90, 90));
        second->SetBackgroundColour(wxColour(150, 150, 150));
        first->SetMinSize(vertical ? wxSize(leftWidth, -1) : wxSize(-1, leftWidth));
        second->SetMinSize(vertical ? wxSize(rightWidth, -1) : wxSize(-1, rightWidth));
        sizer = new wxBoxSizer(vertical ? wxHORIZONTAL : wxVERTICAL);
        sizer->Add(first, firstStretches ? 1 : 0, wxEXPAND);
        if (gap > 0)
            sizer->AddSpacer(gap);
        sizer->Add(second, 0, wxEXPAND);
        f.panel->SetSizer(sizer);
        f.show();
        f.panel->Layout();
        pumpEvents(30);

        splitter = std::make_unique<ZtInvisibleSplitter>(orientation, live);
        splitter->addLeft(first, true);
        splitter->addRight(second, true);
        splitter->addSizer(sizer);
    }

    // Screen x of the border (the second pane's left edge) and a y both panes cover.
    int border() const { return second->GetScreenPosition().x; }
    int midY() const { return first->GetScreenPosition().y + 100; }
    int width(wxWindow* w) const { return w->GetSize().x; }

    void moveTo(int x, int y) { movePointerTo(wxPoint(x, y)); }
    void press()
    {
        sim.MouseDown();
        pumpEvents(30);
    }
    void release()
    {
        sim.MouseUp();
        pumpEvents(30);
    }
    // Press at x (on midY), move to each of the points in turn, release.
    void drag(int fromX, int toX)
    {
        moveTo(fromX, midY());
        press();
        ASSERT_TRUE(splitter->isDragging());
        moveTo(toX, midY());
        release();
        EXPECT_FALSE(splitter->isDragging());
    }

    CatcherRouting routing;
    TestFrame f{wxSize(1000, 300)};
    wxUIActionSimulator sim;
    wxPanel* first = nullptr;
    wxPanel* second = nullptr;
    wxBoxSizer* sizer = nullptr;
    std::unique_ptr<ZtInvisibleSplitter> splitter;
};

}  // namespace

TEST_F(InvisibleSplitterTest, HotZoneSpansElevenPixelsEachSideAndShowsTheResizeCursor)
{
    build(true);
    const int b = border();
    const struct {
        int x;
        bool inside;
    } columns[] = {{b - 12, false}, {b - 11, true}, {b - 1, true}, {b, true}, {b + 10, true}, {b + 11, false}};
    for (const auto& column : columns) {
        moveTo(column.x, midY());
        EXPECT_EQ(splitter->isInside(), column.inside) << "column B" << column.x - b;
        EXPECT_EQ(CursorManager::getInstance()->getLockOwner() == splitter.get(), column.inside)
            << "column B" << column.x - b;
        if (column.inside)
            EXPECT_EQ(shownCursor(f.frame), typeOf(wxCURSOR_SIZEWE));
        else
            EXPECT_EQ(shownCursor(f.frame), GDK_BLANK_CURSOR);
    }
    // The per-side test looks at the border windows' own edges with the same sensitivities.
    moveTo(b - 10, midY());
    EXPECT_TRUE(splitter->isInside(true));
    EXPECT_TRUE(splitter->isInside(false));
    moveTo(b - 11, midY());
    EXPECT_TRUE(splitter->isInside());
    EXPECT_FALSE(splitter->isInside(true));
    second->Hide();
    moveTo(b + 2, midY());
    EXPECT_FALSE(splitter->isInside(false)) << "a hidden border window does not count";
    EXPECT_TRUE(splitter->isInside()) << "the zone itself does not look at visibility";
    second->Show();

    // Beyond the panes along the border there is no zone.
    moveTo(b, first->GetScreenPosition().y + first->GetSize().y + 20);
    EXPECT_FALSE(splitter->isInside());
}

TEST_F(InvisibleSplitterTest, PressesInTheZoneAreSwallowedOthersPassOn)
{
    build(true);
    int firstPresses = 0, secondPresses = 0;
    first->Bind(wxEVT_LEFT_DOWN, [&](wxMouseEvent& e) { ++firstPresses; e.Skip(); });
    second->Bind(wxEVT_LEFT_DOWN, [&](wxMouseEvent& e) { ++secondPresses; e.Skip(); });
    const int b = border();

    for (int x : {b - 11, b + 10}) {
        moveTo(x, midY());
        press();
        EXPECT_TRUE(splitter->isDragging()) << x - b;
        release();
        EXPECT_FALSE(splitter->isDragging());
    }
    EXPECT_EQ(firstPresses + secondPresses, 0);

    moveTo(b - 12, midY());
    press();
    EXPECT_FALSE(splitter->isDragging());
    release();
    EXPECT_EQ(firstPresses, 1);
    moveTo(b + 11, midY());
    press();
    release();
    EXPECT_EQ(secondPresses, 1);
}

// A quick flick of the mouse, or a program busy elsewhere: the pointer jumps onto the border
// from far away, and the press, the drag and the release are all queued before the
// application handles the first of them. Each counts where and how it happened, not where
// the pointer is by the time it is handled, and no motion over the border has to come first.
TEST_F(InvisibleSplitterTest, AJumpOntoTheBorderWithPressDragAndReleaseQueuedTogetherDrags)
{
    build(true);
    XPointer pointer;
    for (bool live : {true, false}) {
        SCOPED_TRACE(live ? "live" : "preview");
        if (!live) {
            splitter = std::make_unique<ZtInvisibleSplitter>(wxVERTICAL, false);
            splitter->addLeft(first, true);
            splitter->addRight(second, true);
            splitter->addSizer(sizer);
        }
        const int b = border();
        const int by = live ? 100 : -60;
        const int before = width(first);
        moveTo(first->GetScreenPosition().x + 50, midY());
        pointer.moveTo(b + 3, midY() + 20);
        pointer.press();
        pointer.moveTo(b + 3 + by, midY() + 20);
        pointer.release();
        EXPECT_TRUE(waitUntil([&] { return width(first) == before + by; }, 20000))
            << width(first) << " px, was " << before;
        EXPECT_TRUE(waitUntil([&] { return !splitter->isDragging(); }, 20000));
    }
}

// The toolkit reports a press that follows the last one at the same spot within the
// double-click time as a double click alone.
TEST_F(InvisibleSplitterTest, APressRightAfterAClickOnTheBorderStartsADrag)
{
    build(false);
    XPointer pointer;
    const int b = border();
    moveTo(b + 3, midY());
    pointer.press();
    pointer.release();
    pointer.press();
    pointer.moveTo(b + 53, midY());
    pointer.release();
    EXPECT_TRUE(waitUntil([&] { return width(first) == 650; }, 20000)) << width(first);
    EXPECT_TRUE(waitUntil([&] { return !splitter->isDragging(); }, 20000));
}

TEST_F(InvisibleSplitterTest, LiveDragFollowsThePointerEverySecondPixelWithinTheMinimums)
{
    build(true);
    const int b = border();
    moveTo(b, midY());
    press();
    ASSERT_TRUE(splitter->isDragging());

    // The trigger settings are a query only; they never change the drag.
    splitter->setTriggerDirection(wxRIGHT);
    splitter->setTriggerAfter(5);
    EXPECT_EQ(splitter->getTriggerDirection(), wxRIGHT);
    EXPECT_FALSE(splitter->checkTriggerAndNotify(wxPoint(b + 5, 0)));
    EXPECT_TRUE(splitter->checkTriggerAndNotify(wxPoint(b + 6, 0)));
    EXPECT_FALSE(splitter->checkTriggerAndNotify(wxPoint(b - 50, 0)));

    moveTo(b + 1, midY());
    EXPECT_EQ(width(first), 600) << "an odd distance is skipped";
    moveTo(b + 2, midY());
    EXPECT_EQ(width(first), 602);
    EXPECT_EQ(width(second), 398);

    moveTo(b + 150, midY());
    EXPECT_EQ(width(first), 750);
    EXPECT_EQ(width(second), 250);
    EXPECT_EQ(first->GetMinSize().x, 750);
    EXPECT_EQ(second->GetMinSize().x, 250);

    moveTo(b + 396, midY());
    EXPECT_EQ(width(first), 990);
    EXPECT_EQ(width(second), 10) << "the second side stops at its minimum of 10";
    moveTo(b + 380, midY());
    EXPECT_EQ(width(first), 980) << "the size depends on where the pointer is, not the path";
    moveTo(b - 700, midY());
    EXPECT_EQ(width(first), 0) << "the first side's minimum is 0";
    EXPECT_EQ(width(second), 1000);
    EXPECT_EQ(CursorManager::getInstance()->getLockOwner(), splitter.get());
    moveTo(b + 100, midY());
    release();
    EXPECT_FALSE(splitter->isDragging());
    EXPECT_EQ(width(first), 700);
    EXPECT_EQ(width(second), 300);
}

TEST_F(InvisibleSplitterTest, PreviewBarMovesAndTheSizesChangeAtTheRelease)
{
    build(false);
    const int b = border();
    const int left = first->GetScreenPosition().x;
    moveTo(b, midY());
    press();
    moveTo(b + 150, midY());
    EXPECT_EQ(width(first), 600) << "nothing is laid out during a preview drag";
    EXPECT_EQ(width(second), 400);
    ASSERT_TRUE(splitter->isPreviewBarShown());
    const wxRect bar = splitter->getLastBarRect();
    EXPECT_EQ(bar.x, b + 150) << "the bar lies under the pointer";
    EXPECT_EQ(bar.y, first->GetScreenPosition().y);
    EXPECT_EQ(bar.width, 2);
    EXPECT_EQ(bar.height, f.frame->GetSize().y + 2);
    SplitterPreviewBar* barWindow = splitter->getPreviewBar();
    EXPECT_EQ(barWindow->GetScreenPosition(), bar.GetPosition());
    pumpEvents(30);
    const wxImage painted = renderWindow(barWindow);
    EXPECT_TRUE(near(pixel(painted, 0, 10), wxColour(247, 107, 50))) << describe(pixel(painted, 0, 10));
    EXPECT_TRUE(near(pixel(painted, 1, 10), wxColour(207, 67, 10))) << describe(pixel(painted, 1, 10));

    moveTo(b + 600, midY());
    EXPECT_NEAR(splitter->getLastBarRect().x, left + 990, 1) << "the bar stops at the limit";
    EXPECT_EQ(width(first), 600);

    moveTo(b + 150, midY());
    release();
    EXPECT_FALSE(splitter->isPreviewBarShown());
    EXPECT_EQ(width(first), 750);
    EXPECT_EQ(width(second), 250);

    // A drag beyond the limit applies the limit.
    drag(border(), border() + 400);
    EXPECT_EQ(width(first), 990);
    EXPECT_EQ(width(second), 10);
}

TEST_F(InvisibleSplitterTest, AReleaseTheApplicationNeverSawEndsTheDragAtTheNextMotion)
{
    build(false);
    const int b = border();
    moveTo(b, midY());
    press();
    moveTo(b + 100, midY());
    ASSERT_TRUE(splitter->isPreviewBarShown());
    // The release happens where the splitter cannot see it.
    splitter->disconnectComponents();
    release();
    splitter->connectComponents();
    EXPECT_TRUE(splitter->isDragging());

    moveTo(b + 120, midY());
    EXPECT_FALSE(splitter->isDragging());
    EXPECT_FALSE(splitter->isPreviewBarShown());
    EXPECT_EQ(width(first), 600) << "no sizes are applied";
}

TEST_F(InvisibleSplitterTest, CollapsibleSecondSideSnapsToZeroAndComesBackAtItsMinimum)
{
    build(true, 600, 400, 0, wxVERTICAL, true);
    splitter->setRightMinSize(150, true);
    const int b = border();
    moveTo(b, midY());
    press();
    moveTo(b + 200, midY());
    EXPECT_EQ(width(first), 800);
    EXPECT_EQ(width(second), 200);
    moveTo(b + 260, midY());
    EXPECT_EQ(width(second), 0) << "below 150 towards its own side: collapsed";
    EXPECT_EQ(first->GetMinSize().x, 860) << "the first side follows the pointer past total - 150";
    EXPECT_EQ(width(first), 1000);
    moveTo(b + 500, midY());
    EXPECT_EQ(first->GetMinSize().x, 1000) << "up to the whole total";
    release();

    // Back towards the first side: the second side returns at once with 150.
    const int edge = first->GetScreenPosition().x + width(first);
    moveTo(edge - 4, midY());
    press();
    ASSERT_TRUE(splitter->isDragging());
    moveTo(edge - 6, midY());
    EXPECT_EQ(width(first), 850);
    EXPECT_EQ(width(second), 150);
    release();
}

TEST_F(InvisibleSplitterTest, ACollapsedPaneWithContentLeavesItsRoomAndComesBackWithIt)
{
    // The right column of the main window holds fixed-width content; GTK would draw such a
    // pane at its content's width over the neighbour that took its room.
    build(true, 600, 400, 0, wxVERTICAL, true);
    auto* content = new wxPanel(second, wxID_ANY, wxDefaultPosition, wxSize(265, 100));
    auto* inner = new wxBoxSizer(wxVERTICAL);
    inner->Add(content, 0);
    second->SetSizer(inner);
    f.panel->Layout();
    pumpEvents(30);
    splitter->setRightMinSize(150, true);

    const int b = border();
    moveTo(b, midY());
    press();
    moveTo(b + 300, midY());
    release();
    pumpEvents(30);
    EXPECT_EQ(width(first), 1000);
    EXPECT_FALSE(second->IsShownOnScreen()) << "a collapsed pane must not cover the first side";

    const int edge = first->GetScreenPosition().x + width(first);
    moveTo(edge - 4, midY());
    press();
    ASSERT_TRUE(splitter->isDragging());
    moveTo(edge - 6, midY());
    release();
    pumpEvents(30);
    EXPECT_TRUE(second->IsShownOnScreen());
    EXPECT_EQ(width(second), 150);
    EXPECT_EQ(width(first), 850);
}

TEST_F(InvisibleSplitterTest, AllowedDirectionRefusesTheOtherWay)
{
    build(true);
    splitter->setAllowedDirection(wxRIGHT);
    const int b = border();
    moveTo(b, midY());
    EXPECT_EQ(shownCursor(f.frame), typeOf(wxCURSOR_POINT_RIGHT)) << "the cursor points right";
    press();
    moveTo(b - 100, midY());
    EXPECT_EQ(width(first), 600) << "dragging left changes nothing";
    moveTo(b + 100, midY());
    EXPECT_EQ(width(first), 700);
    release();

    // Without live resizing a release on the refused side applies nothing either.
    splitter.reset();
    splitter = std::make_unique<ZtInvisibleSplitter>(wxVERTICAL, false);
    splitter->addLeft(first, true);
    splitter->addRight(second, true);
    splitter->addSizer(sizer);
    splitter->setAllowedDirection(wxRIGHT);
    drag(border(), border() - 100);
    EXPECT_EQ(width(first), 700);
}

TEST_F(InvisibleSplitterTest, ResetAfterDraggingPutsBackTheStartSizes)
{
    build(true);
    splitter->setResetAfterDragging(true);
    const int b = border();
    moveTo(b, midY());
    press();
    moveTo(b + 150, midY());
    EXPECT_EQ(width(first), 750);
    release();
    EXPECT_EQ(width(first), 600);
    EXPECT_EQ(width(second), 400);
    EXPECT_EQ(first->GetMinSize(), wxSize(600, -1));
    EXPECT_EQ(second->GetMinSize(), wxSize(400, -1));
}

TEST_F(InvisibleSplitterTest, NoZoneUnderAProgramDialog)
{
    build(true);
    // The dialog layer's probe reports a dialog over the whole screen.
    ZtInvisibleSplitter::setDialogProbe([](const wxPoint&) { return true; });
    moveTo(border(), midY());
    EXPECT_FALSE(splitter->isInside());
    EXPECT_FALSE(CursorManager::getInstance()->isLocked());
    press();
    EXPECT_FALSE(splitter->isDragging());
    release();
    ZtInvisibleSplitter::setDialogProbe(nullptr);
    EXPECT_TRUE(splitter->isInside());
}

TEST_F(InvisibleSplitterTest, NegativeSensitivitiesPutTheZoneInsideTheGap)
{
    for (int gap : {25, 18}) {
        SCOPED_TRACE(gap);
        build(true, 600, 375, gap);
        splitter->setSensitivity(-10);
        const int far = first->GetScreenPosition().x + width(first);
        for (int offset = 7; offset <= gap + 1; ++offset) {
            moveTo(far + offset, midY());
            const bool expected = gap >= 19 && offset >= 9 && offset <= gap - 10;
            EXPECT_EQ(splitter->isInside(), expected) << "offset " << offset;
        }
        splitter.reset();
        f.panel->SetSizer(nullptr);
        first->Destroy();
        second->Destroy();
        pumpEvents(20);
    }
}

TEST_F(InvisibleSplitterTest, HorizontalBorderResizesHeights)
{
    build(true, 150, 120, 0, wxHORIZONTAL);
    const int x = first->GetScreenPosition().x + 300;
    const int b = second->GetScreenPosition().y;
    moveTo(x, b - 3);
    EXPECT_TRUE(splitter->isInside());
    EXPECT_EQ(shownCursor(f.frame), typeOf(wxCURSOR_SIZENS));
    press();
    moveTo(x, b + 47);
    EXPECT_EQ(first->GetSize().y, 200);
    EXPECT_EQ(second->GetSize().y, 70);
    release();
}

TEST_F(InvisibleSplitterTest, AParentShrunkBelowItsMinimumTakesFromTheSecondSideFirst)
{
    build(true);
    auto shrinkTo = [&](int width) {
        wxSizeEvent event(wxSize(width, 300), f.panel->GetId());
        event.SetEventObject(f.panel);
        f.panel->GetEventHandler()->ProcessEvent(event);
    };
    shrinkTo(950);
    EXPECT_EQ(second->GetMinSize().x, 350);
    EXPECT_EQ(first->GetMinSize().x, 600);

    // With the second side's minimum reached, the first side gives the rest.
    second->SetMinSize(wxSize(400, -1));
    f.panel->Layout();
    ASSERT_EQ(width(second), 400);
    splitter->setRightMinSize(380, false);
    shrinkTo(950);
    EXPECT_EQ(second->GetMinSize().x, 380);
    EXPECT_EQ(first->GetMinSize().x, 570);

    // Enough room: nothing changes.
    shrinkTo(2000);
    EXPECT_EQ(first->GetMinSize().x, 570);
}

TEST_F(InvisibleSplitterTest, DisablingEndsTheDragAndGivesTheCursorBack)
{
    build(true);
    moveTo(border(), midY());
    EXPECT_TRUE(CursorManager::getInstance()->isLocked());
    press();
    ASSERT_TRUE(splitter->isDragging());
    splitter->setEnabled(false);
    EXPECT_FALSE(splitter->isDragging());
    EXPECT_FALSE(CursorManager::getInstance()->isLocked());
    moveTo(border() + 100, midY());
    release();
    EXPECT_EQ(width(first), 600) << "a disabled splitter sees no mouse";
    splitter->setEnabled(true);
    moveTo(border() + 2, midY());
    EXPECT_TRUE(splitter->isInside());
}

// A pane that dies before the splitter (a row panel of a list, say) leaves it: every later
// motion of the application reads the panes' rectangles.
TEST_F(InvisibleSplitterTest, APaneDestroyedFirstLeavesTheSplitter)
{
    build(true);
    auto* extra = new wxPanel(f.panel, wxID_ANY, wxPoint(0, 250), wxSize(100, 20));
    splitter->addRight(extra, false);
    delete extra;
    EXPECT_EQ(splitter->getRights(), std::vector<wxWindow*>{second});
    drag(border(), border() - 100);
    EXPECT_EQ(width(first), 500);
}

TEST_F(InvisibleSplitterTest, ThePaneOfASideDestroyedDuringADragEndsTheDrag)
{
    build(true);
    moveTo(border(), midY());
    press();
    ASSERT_TRUE(splitter->isDragging());
    second->Destroy();
    second = nullptr;
    pumpEvents(30);
    EXPECT_FALSE(splitter->isDragging());
    EXPECT_TRUE(splitter->getRights().empty());
    release();
    // Motions over where the pane was find no zone and touch nothing that died.
    moveTo(600, midY());
    moveTo(650, midY() + 10);
    EXPECT_FALSE(splitter->isInside());
}

TEST_F(InvisibleSplitterTest, DestroyedWhileHoveringReleasesTheCursor)
{
    build(true);
    moveTo(border(), midY());
    ASSERT_EQ(CursorManager::getInstance()->getLockOwner(), splitter.get());
    splitter.reset();
    EXPECT_FALSE(CursorManager::getInstance()->isLocked());
    // The parents' size events no longer reach it.
    f.panel->SetSize(900, 300);
    wxSizeEvent event(wxSize(900, 300), f.panel->GetId());
    event.SetEventObject(f.panel);
    f.panel->GetEventHandler()->ProcessEvent(event);
}
