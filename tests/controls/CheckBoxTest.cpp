// Check box: every way of toggling it queues exactly one check-box event with the new
// state (and the parent never sees the box's button event), the frame and hover colours
// as painted, wrapping and the box alignment.
#include "ControlTestSupport.h"
#include "controls/ZtButton.h"
#include "controls/ZtCheckBox.h"
#include "controls/ZtLabel.h"
#include "support/GuiTestHelpers.h"
#include "support/PrivateDisplay.h"

#include <gtest/gtest.h>
#include <wx/sizer.h>
#include <wx/uiaction.h>

using namespace zt::test;

namespace {

const int kBoxId = 55;
const wxColour kBackground(40, 40, 40);

class CheckBoxTest : public ::testing::Test {
protected:
    // The window manager is started before the frame is shown, because the frame has to become
    // active for keyboard input to reach it. Waiting for the first paint keeps the simulated
    // clicks from arriving before the check box is on screen.
    CheckBoxTest()
    {
        startWindowManager();
        check = new ZtCheckBox(f.panel, kBoxId, "Remember", 0, wxALIGN_CENTER_VERTICAL);
        check->SetPosition(wxPoint(10, 10));
        check->SetSize(260, 24);
        // The log listens on the parent panel, where command events from the check box arrive.
        // Button events are logged as well, so that one leaking out of the inner box would be
        // noticed.
        log = std::make_unique<EventLog>(f.panel, std::vector<wxEventType>{wxEVT_CHECKBOX, wxEVT_BUTTON});
        f.show();
        f.frame->Raise();
        waitUntil([&] { return f.frame->IsActive(); });
        waitForPaint(check);
    }

    // Clicks at the point and returns once the release has arrived and what it queued
    // has run.
    void clickAt(const wxPoint& screen)
    {
        wxUIActionSimulator sim;
        sim.MouseMove(screen);
        waitUntil([&] { return wxGetMousePosition() == screen; });
        // Lets the enter and motion events of the move be handled before the button goes down.
        pumpEvents(20);
        // Set up before the click, so that the release cannot slip by unseen.
        EventWatch released(wxEVT_LEFT_UP);
        sim.MouseClick();
        EXPECT_TRUE(released.waitFor());
        pumpEvents(20);
    }

    // Expects exactly one check-box event since the last call, with `state`.
    void expectOneEvent(int state)
    {
        waitUntil([&] { return log->count(wxEVT_CHECKBOX) > 0; });
        // The wait above ends at the first event; this extra time lets a wrong second one show up.
        pumpEvents(20);
        // A failed assertion leaves just this helper, with the log not cleared, so a later call in
        // the same test may then fail as a consequence.
        ASSERT_EQ(log->count(wxEVT_CHECKBOX), 1u);
        EXPECT_EQ(log->count(wxEVT_BUTTON), 0u);
        const RecordedEvent& e = log->events.front();
        EXPECT_EQ(e.id, kBoxId);
        EXPECT_EQ(e.intValue, state);
        EXPECT_EQ(e.object, nullptr);
        // Checks the control's own state against the event: 1 stands for checked and 0 for
        // unchecked.
        EXPECT_EQ(check->isChecked(), state == 1);
        log->clear();
    }

    // Members are destroyed in reverse order: the log unbinds from the panel while the frame still
    // exists, and the event routing stays in place until the frame is gone. The check box belongs
    // to the panel and is not deleted here.
    CatcherRouting routing;
    TestFrame f{wxSize(320, 120), kBackground};
    ZtCheckBox* check = nullptr;
    std::unique_ptr<EventLog> log;
};

TEST_F(CheckBoxTest, LabelGapAndBoxEachToggleWithOneEvent)
{
    // The box starts unchecked, so the four clicks have to report 1, 0, 1, 0, whichever part is
    // hit.
    ZtLabel* label = check->getLabel();
    clickAt(label->ClientToScreen(wxPoint(3, label->GetSize().y / 2)));
    expectOneEvent(1);
    clickAt(screenCentre(check->getFocusObject()));
    expectOneEvent(0);
    // Alternating targets: two quick clicks on one spot would make a double click.
    clickAt(screenCentre(check->getGapPanel()));
    expectOneEvent(1);
    clickAt(screenCentre(check->getFocusObject()));
    expectOneEvent(0);
}

// The toolkit turns a second press soon after the first into a double click alone.
TEST_F(CheckBoxTest, DoubleClickOnLabelOrBoxTogglesTwice)
{
    ZtLabel* label = check->getLabel();
    // A lone double-click event counts as one toggle. The silent reset after it lets both rounds
    // below start from unchecked.
    sendMouse(label, wxEVT_LEFT_DCLICK, wxPoint(3, 3), true);
    expectOneEvent(1);
    check->setChecked(false);

    // Two real clicks in quick succession: two toggles, however the toolkit sent them.
    for (const wxPoint& spot : {label->ClientToScreen(wxPoint(3, label->GetSize().y / 2)),
                                screenCentre(check->getFocusObject())}) {
        wxUIActionSimulator sim;
        sim.MouseMove(spot);
        waitUntil([&] { return wxGetMousePosition() == spot; });
        sim.MouseDblClick();
        EXPECT_TRUE(waitUntil([&] { return log->count(wxEVT_CHECKBOX) == 2; }));
        // Leaves time for a third toggle to appear before the count is checked again.
        pumpEvents(20);
        EXPECT_EQ(log->count(wxEVT_CHECKBOX), 2u);
        // Two toggles lead back to unchecked, which is also the state the next spot starts from.
        EXPECT_FALSE(check->isChecked());
        log->clear();
    }
}

TEST_F(CheckBoxTest, SpaceOnTheFocusedBoxTogglesButSetCheckedIsSilent)
{
    check->SetFocus();
    // Focus given to the check box is passed on to its inner box. The key press goes to whichever
    // window has the focus, so the test cannot go on before that has happened.
    ASSERT_TRUE(waitUntil([&] { return wxWindow::FindFocus() == check->getFocusObject(); }));
    pumpEvents(20);
    EXPECT_TRUE(check->isFocused());
    wxUIActionSimulator sim;
    sim.Char(WXK_SPACE);
    expectOneEvent(1);

    check->setChecked(false);
    // An event from setChecked would be queued, so it needs this time to reach the log before its
    // absence proves anything.
    pumpEvents(30);
    EXPECT_FALSE(check->isChecked());
    EXPECT_EQ(log->count(wxEVT_CHECKBOX), 0u);
}

TEST_F(CheckBoxTest, PanelAreaTogglesOnlyWhenExpanded)
{
    // The extra height leaves free panel area below the content for the clicks.
    check->SetSize(260, 40);
    pumpEvents(20);
    // Two spots apart, so that successive clicks are no double click.
    const wxPoint empty = check->ClientToScreen(wxPoint(250, 36));
    const wxPoint empty2 = check->ClientToScreen(wxPoint(230, 36));
    // Makes sure that the spot hits the panel itself. Over a child window the clicks below would
    // say nothing about the panel.
    ASSERT_EQ(wxFindWindowAtPoint(empty), check);
    clickAt(empty);
    EXPECT_EQ(log->count(wxEVT_CHECKBOX), 0u);
    check->setTriggerOnExpanded(true);
    clickAt(empty2);
    expectOneEvent(1);
    check->setTriggerOnExpanded(false);
    clickAt(empty);
    EXPECT_EQ(log->count(wxEVT_CHECKBOX), 0u);
}

TEST_F(CheckBoxTest, FrameFollowsHoverAndFocusColours)
{
    const wxColour normal(0, 0, 200), hovered(200, 0, 0), focused(0, 200, 0);
    // A pixel of the top edge, clear of the box and the label.
    auto edge = [&] { return pixel(renderWindow(check), 120, 0); };
    // No colours and no border: the background alone.
    EXPECT_TRUE(near(edge(), kBackground)) << describe(edge());

    // A width and a hover colour draw nothing yet: the pointer is not over the box and no normal
    // colour is set.
    check->setBorderWidth(1);
    check->setBorderClrHovered(hovered);
    EXPECT_TRUE(near(edge(), kBackground)) << describe(edge());
    // Sets the hover state directly, so the result does not depend on where the pointer is.
    check->setMouseOver(true);
    EXPECT_TRUE(near(edge(), hovered)) << describe(edge());
    check->setBorderClr(normal);
    check->setMouseOver(false);
    EXPECT_TRUE(near(edge(), normal)) << describe(edge());
    // One row further down is background again, so the frame is exactly one pixel thick here.
    EXPECT_TRUE(near(pixel(renderWindow(check), 120, 1), kBackground));

    check->setBorderClrFocused(focused);
    check->setMouseOver(true);
    // The focus events are made by hand and handled at once, so the real keyboard focus need not
    // move. With hover and focus both on, the focus colour wins; once the focus is lost, the hover
    // colour returns.
    wxFocusEvent focus(wxEVT_SET_FOCUS, check->getFocusObject()->GetId());
    focus.SetEventObject(check->getFocusObject());
    check->getFocusObject()->GetEventHandler()->ProcessEvent(focus);
    EXPECT_TRUE(near(edge(), focused)) << describe(edge());
    wxFocusEvent blur(wxEVT_KILL_FOCUS, check->getFocusObject()->GetId());
    blur.SetEventObject(check->getFocusObject());
    check->getFocusObject()->GetEventHandler()->ProcessEvent(blur);
    EXPECT_TRUE(near(edge(), hovered)) << describe(edge());
}

TEST_F(CheckBoxTest, HoverBackgroundReachesLabelAndGap)
{
    const wxColour hoverBg(90, 90, 120);
    // Without a hover background set, hovering leaves the label's colour alone.
    check->setMouseOver(true);
    EXPECT_EQ(check->getLabel()->GetBackgroundColour(), kBackground);
    check->setMouseOver(false);
    check->setBackgroundClrHovered(hoverBg);
    check->setMouseOver(true);
    EXPECT_EQ(check->getLabel()->GetBackgroundColour(), hoverBg);
    EXPECT_EQ(check->getGapPanel()->GetBackgroundColour(), hoverBg);
    EXPECT_TRUE(near(pixel(renderWindow(check), 255, 2), hoverBg));
    check->setMouseOver(false);
    EXPECT_EQ(check->getGapPanel()->GetBackgroundColour(), kBackground);

    // The pointer over the label still counts as over the panel.
    wxUIActionSimulator sim;
    sim.MouseMove(screenCentre(check));
    EXPECT_TRUE(waitUntil([&] { return check->isMouseOver(); }));
    // Moving onto a child window makes the toolkit report that the pointer left the panel, and the
    // hover state has to survive that.
    sim.MouseMove(screenCentre(check->getLabel()));
    waitUntil([&] { return wxGetMousePosition() == screenCentre(check->getLabel()); });
    pumpEvents(30);
    EXPECT_TRUE(check->isMouseOver());
    // Far outside the frame, which is placed near (20, 20) and is 320 by 120 in size.
    sim.MouseMove(wxPoint(1000, 900));
    EXPECT_TRUE(waitUntil([&] { return !check->isMouseOver(); }));
}

TEST_F(CheckBoxTest, LongLabelWrapsBesideBoxAndGapUnlessWrappingIsOff)
{
    const wxString text = "a fairly long label text that cannot fit on one line of this box";
    auto* wrapped = new ZtCheckBox(f.panel, 1, text, 0, wxALIGN_CENTER_VERTICAL);
    wrapped->SetSize(150, 60);
    pumpEvents(20);
    // The label gets what box and gap leave over: if they took 14 and 6 pixels, 130 of the 150
    // would remain.
    const int width = 150 - wrapped->getFocusObject()->GetSize().x - wrapped->getGapPanel()->GetSize().x;
    EXPECT_TRUE(wrapped->getLabel()->GetLabel().Contains("\n"));
    EXPECT_EQ(wrapped->getLabel()->GetSize().x, width);
    // Wider again: the lines grow back from the original text.
    wrapped->SetSize(900, 60);
    pumpEvents(20);
    EXPECT_FALSE(wrapped->getLabel()->GetLabel().Contains("\n"));

    auto* plain = new ZtCheckBox(f.panel, 2, text, 0, wxALIGN_CENTER_VERTICAL);
    plain->setWrap(false);
    plain->SetSize(150, 60);
    pumpEvents(20);
    EXPECT_FALSE(plain->getLabel()->GetLabel().Contains("\n"));
    // Without wrapping the label still keeps to the same width; the text stays on one line and
    // does not widen it.
    EXPECT_EQ(plain->getLabel()->GetSize().x, width);
}

TEST_F(CheckBoxTest, AlignmentDecidesTheBoxBorder)
{
    // The two check boxes differ in the fourth argument, 4 against 0, and in the alignment. The
    // first one gets a leading spacer and a box without border; the second one gets no spacer and
    // a box one pixel down from the top.
    auto* centred = new ZtCheckBox(f.panel, 1, "c", 4, wxALIGN_CENTER_VERTICAL);
    wxSizerItem* item = centred->GetSizer()->GetItem(centred->getFocusObject());
    // GetItem returns null for a window that the sizer does not hold, so this has to stop the test
    // before the item is used.
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetBorder(), 0);
    EXPECT_EQ(item->GetFlag(), wxALIGN_CENTER_VERTICAL);
    // The leading spacer comes first.
    EXPECT_TRUE(centred->GetSizer()->GetItem(static_cast<size_t>(0))->IsSpacer());

    auto* top = new ZtCheckBox(f.panel, 2, "t", 0, static_cast<wxAlignment>(0));
    item = top->GetSizer()->GetItem(top->getFocusObject());
    EXPECT_EQ(item->GetBorder(), 1);
    EXPECT_EQ(item->GetFlag(), wxTOP);
    EXPECT_FALSE(top->GetSizer()->GetItem(static_cast<size_t>(0))->IsSpacer());
}

TEST(CheckBoxImages, UncheckedBoxHasItsBandAndCheckedBoxAWhiteMark)
{
    TestFrame f;
    const wxImage unchecked = ZtCheckBox::createBoxBitmap(false).ConvertToImage();
    // The band covers the two top rows and column 13 on the right, while the inside at (5, 7) is
    // darker.
    EXPECT_EQ(pixel(unchecked, 5, 0), wxColour(116, 116, 116));
    EXPECT_EQ(pixel(unchecked, 5, 1), wxColour(116, 116, 116));
    EXPECT_EQ(pixel(unchecked, 13, 8), wxColour(116, 116, 116));
    EXPECT_EQ(pixel(unchecked, 5, 7), wxColour(71, 71, 71));
    const wxImage checked = ZtCheckBox::createBoxBitmap(true).ConvertToImage();
    // A tolerance of 40 accepts channels from 215 up, which lets the smoothed edges of the mark
    // count but neither the band's 116 nor the inner 71.
    EXPECT_GT(countPixels(checked, wxRect(2, 3, 10, 9), wxColour(255, 255, 255), 40), 5);
    EXPECT_EQ(countPixels(unchecked, wxRect(0, 0, 14, 14), wxColour(255, 255, 255), 40), 0);
}

}  // namespace
