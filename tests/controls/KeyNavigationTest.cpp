// Keyboard navigation: explicit focus orders nested over several panels, driven by real
// Tab / Shift+Tab / arrow presses under a window manager; skipping hidden and disabled
// windows; scrolling the focused control into view; and focus groups.
#include "ControlTestSupport.h"
#include "controls/FocusGroup.h"
#include "controls/KeyNavable.h"
#include "controls/ScrollPanel.h"
#include "controls/ZtButton.h"
#include "controls/ZtCheckBox.h"
#include "controls/ZtTextCtrl.h"
#include "support/GuiTestHelpers.h"
#include "support/PrivateDisplay.h"

#include <gtest/gtest.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

using namespace zt::test;

namespace {

// Builds a two-level focus order out of real controls, then moves the focus with simulated key
// presses or direct calls and compares the window that ends up focused with the expected one. The
// fixture fills the inner order first and nests it into the outer one, so the tests see one flat
// sequence of windows. Tests that press keys first give a known window the focus, because the next
// step is counted from there. The later tests work on an order without key presses, on scrolling a
// focused button into view, and on the events a focus group sends as the focus moves.
class NavPanel : public wxPanel, public KeyNavable {
public:
    NavPanel(wxWindow* parent, bool active, const wxPoint& pos, const wxSize& size)
        : wxPanel(parent, wxID_ANY, pos, size), KeyNavable(active)
    {
    }
};

// The order each test starts from is b1, the field inside text, the focus object of check, b2. The
// plain field outsider belongs to no order.
class KeyNavigationTest : public ::testing::Test {
protected:
    KeyNavigationTest()
    {
        startWindowManager();
        // The flag decides who answers keys: outer is made with true and inner with false, so the
        // nested panel leaves navigation to the outer one.
        outer = new NavPanel(f.panel, true, wxPoint(0, 0), wxSize(400, 240));
        b1 = new ZtButton(outer, 11, wxPoint(10, 10), wxSize(80, 25), "one");
        inner = new NavPanel(outer, false, wxPoint(10, 50), wxSize(380, 100));
        text = new ZtTextCtrl(inner, 12, "abc", wxSize(120, 24), wxColour(255, 255, 255));
        text->SetPosition(wxPoint(0, 0));
        check = new ZtCheckBox(inner, 13, "check", 0, wxALIGN_CENTER_VERTICAL);
        check->SetPosition(wxPoint(0, 40));
        check->SetSize(150, 24);
        b2 = new ZtButton(outer, 14, wxPoint(10, 170), wxSize(80, 25), "two");
        outsider = new wxTextCtrl(f.panel, 15, "", wxPoint(200, 10), wxSize(100, 28));

        // The sequence of these calls is the tab sequence: inner goes in between b1 and b2, so its
        // two windows land between the two buttons. Changing the calls changes what nearly every
        // test below expects.
        outer->addWindowToKeyNavigation(b1);
        inner->addWindowToKeyNavigation(text);
        inner->addKeyNavable(check);
        outer->addKeyNavable(inner);
        outer->addWindowToKeyNavigation(b2);

        f.show();
        f.frame->Raise();
        // Simulated keys go to whatever window the window manager holds active, so the frame has
        // to be active before a test presses anything.
        waitUntil([&] { return f.frame->IsActive(); });
    }

    ~KeyNavigationTest() override
    {
        // The orders hold plain window pointers: leave them before the windows go.
        outer->removeKeyNavable(inner);
        // The frame is a member and is destroyed after this body has run, so the windows still
        // exist here. The nestings are undone from the outside in.
        inner->removeKeyNavable(check);
    }

    // A failed ASSERT leaves this helper but not the calling test, which goes on with the failure
    // recorded.
    void focusOn(wxWindow* window)
    {
        window->SetFocus();
        ASSERT_TRUE(waitUntil([&] { return wxWindow::FindFocus() == window; }));
        pumpEvents(20);
    }

    // The key travels through the real event queue, so the events are pumped before returning;
    // without that the caller would still see the old focus.
    void press(int code, int modifiers = wxMOD_NONE)
    {
        wxUIActionSimulator sim;
        sim.Char(code, modifiers);
        pumpEvents(40);
    }

    wxWindow* focused() { return wxWindow::FindFocus(); }

    // Declared before the frame, so it is constructed first and destroyed after it.
    CatcherRouting routing;
    TestFrame f{wxSize(420, 260)};
    // These windows belong to their wxWidgets parents, which delete them, so the fixture never
    // deletes them itself.
    NavPanel* outer = nullptr;
    NavPanel* inner = nullptr;
    ZtButton* b1 = nullptr;
    ZtButton* b2 = nullptr;
    ZtTextCtrl* text = nullptr;
    ZtCheckBox* check = nullptr;
    wxTextCtrl* outsider = nullptr;
};

TEST_F(KeyNavigationTest, NestingCopiesTheWindowsInOrderWithTheTextFieldsInnerField)
{
    // The order holds the windows that really take the focus: the inner text field rather than the
    // ZtTextCtrl, and the check box's focus object rather than the check box.
    const std::vector<wxWindow*> expected{b1, text->getTextField(), check->getFocusObject(), b2};
    EXPECT_EQ(outer->getTabOrder()->getWindows(), expected);
    EXPECT_EQ(check->getParentNavable(), inner);
    EXPECT_EQ(inner->getParentNavable(), outer);
    EXPECT_TRUE(outer->isKeyNavigationEnabled());
    EXPECT_FALSE(inner->isKeyNavigationEnabled());
    // The nested check box handed its keys to the navigable it was nested into.
    EXPECT_FALSE(check->isKeyNavigationEnabled());
}

TEST_F(KeyNavigationTest, TabAndShiftTabWalkTheOrderAcrossNestedPanelsAndWrap)
{
    focusOn(b1);
    // Starting on b1, the first Tab reaches the text field; the fourth leaves b2 and wraps to b1,
    // which proves the order is circular.
    const std::vector<wxWindow*> forward{text->getTextField(), check->getFocusObject(), b2, b1};
    for (wxWindow* next : forward) {
        press(WXK_TAB);
        EXPECT_EQ(focused(), next);
    }
    // Backwards from b1 wraps to b2, then goes on to the check box inside the nested panel.
    press(WXK_TAB, wxMOD_SHIFT);
    EXPECT_EQ(focused(), b2);
    press(WXK_TAB, wxMOD_SHIFT);
    EXPECT_EQ(focused(), check->getFocusObject());
}

TEST_F(KeyNavigationTest, HiddenDisabledAndHiddenParentWindowsAreSkipped)
{
    focusOn(check->getFocusObject());
    // b2 would be next after the check box; hidden, it is passed over and the walk wraps to b1.
    b2->Hide();
    press(WXK_TAB);
    EXPECT_EQ(focused(), b1);

    b2->Show();
    b2->Disable();
    // Going back from b1 would reach b2 first, but it is disabled, so the check box gets the
    // focus.
    press(WXK_TAB, wxMOD_SHIFT);
    EXPECT_EQ(focused(), check->getFocusObject());

    b2->Enable();
    // The text field and check box are not hidden themselves; their hidden parent is enough to
    // rule them out, so Tab goes from b1 straight to b2.
    inner->Hide();
    focusOn(b1);
    press(WXK_TAB);
    EXPECT_EQ(focused(), b2);
}

TEST_F(KeyNavigationTest, WhenNothingElseQualifiesTheFocusStaysAndTheKeyIsTaken)
{
    focusOn(b1);
    b2->Disable();
    // Disabling the panel takes out both windows inside it, which leaves b1 as the single
    // candidate.
    inner->Disable();
    EXPECT_EQ(outer->getTabOrder()->switchFocus(TabOrder::SWITCH_NEXT), b1);
    // The event is made by hand and passed straight to navigate, so its return value can be read:
    // true means the key was used although the focus did not move.
    wxKeyEvent tab(wxEVT_KEY_DOWN);
    tab.m_keyCode = WXK_TAB;
    EXPECT_TRUE(outer->navigate(tab));
    EXPECT_EQ(focused(), b1);
}

TEST_F(KeyNavigationTest, ArrowsMoveBetweenButtonsButStayInTextFields)
{
    focusOn(b1);
    // On a button the right arrow acts like Tab.
    press(WXK_RIGHT);
    EXPECT_EQ(focused(), text->getTextField());

    // The caret starts at 0 in "abc", so there is room to move: the arrow takes it to 1 and the
    // focus stays in the field.
    text->getTextField()->SetInsertionPoint(0);
    press(WXK_RIGHT);
    EXPECT_EQ(focused(), text->getTextField());
    EXPECT_EQ(text->getTextField()->GetInsertionPoint(), 1);

    focusOn(check->getFocusObject());
    // The check box does not keep the arrow for itself; Up goes one window back.
    press(WXK_UP);
    EXPECT_EQ(focused(), text->getTextField());
}

// Rows of the autotext and speaker lists come and go while the program runs; a row
// destroyed before it left the order must not leave a dangling window in it.
TEST_F(KeyNavigationTest, AWindowDestroyedWithoutLeavingTheOrderIsSkippedByTab)
{
    auto* row = new ZtButton(outer, 16, wxPoint(100, 170), wxSize(80, 25), "row");
    // Added last, so the row comes after b2 and would be the next Tab stop from there.
    outer->addWindowToKeyNavigation(row);
    focusOn(b2);
    row->Destroy();
    pumpEvents(30);
    // From b2 the walk must pass the destroyed row and wrap to b1; Shift+Tab then makes the same
    // jump backwards.
    press(WXK_TAB);
    EXPECT_EQ(focused(), b1);
    press(WXK_TAB, wxMOD_SHIFT);
    EXPECT_EQ(focused(), b2);
    const std::vector<wxWindow*> expected{b1, text->getTextField(), check->getFocusObject(), b2};
    // The dead window is gone from the list itself, not merely skipped.
    EXPECT_EQ(outer->getTabOrder()->getWindows(), expected);
    // A field destroyed the same way (the order holds its inner field).
    auto* field = new ZtTextCtrl(outer, 17, "x", wxSize(80, 24), wxColour(255, 255, 255));
    field->SetPosition(wxPoint(200, 170));
    outer->addWindowToKeyNavigation(field);
    focusOn(b2);
    // Deleting the control also deletes its inner field, which is the pointer the order was
    // holding.
    delete field;
    press(WXK_TAB);
    EXPECT_EQ(focused(), b1);
}

TEST_F(KeyNavigationTest, KeysOfAWindowOutsideEveryOrderPassUntouched)
{
    focusOn(outsider);
    wxKeyEvent tab(wxEVT_KEY_DOWN);
    tab.m_keyCode = WXK_TAB;
    // The focused window is not in the order, so navigate returns false and leaves the key to
    // others.
    EXPECT_FALSE(outer->navigate(tab));
    EXPECT_EQ(focused(), outsider);
}

TEST_F(KeyNavigationTest, RemovingANestingRestoresTheChildsOwnNavigation)
{
    // One call on the inner panel also takes the check box out of the outer order, where nesting
    // had copied it, and gives the check box its own navigation back.
    inner->removeKeyNavable(check);
    EXPECT_TRUE(check->isKeyNavigationEnabled());
    EXPECT_EQ(check->getParentNavable(), nullptr);
    EXPECT_FALSE(outer->getTabOrder()->contains(check->getFocusObject()));
    EXPECT_FALSE(inner->getTabOrder()->contains(check->getFocusObject()));

    outer->removeWindowFromKeyNavigation(b1);
    outer->removeWindowFromKeyNavigation(b2);
    outer->removeKeyNavable(inner);
    EXPECT_TRUE(outer->getTabOrder()->isEmpty());
    // outer was created active, yet with an empty order it no longer answers keys.
    EXPECT_FALSE(outer->isKeyNavigationEnabled());
    // The fixture's teardown must find nothing left to undo.
    outer->addKeyNavable(inner);
    // Both nestings are put back because the fixture's destructor removes them again; b1 and b2
    // stay out.
    inner->addKeyNavable(check);
}

TEST(TabOrderTest, TextFieldsAreStoredAsTheirFieldAndOrdersCombineByCopy)
{
    TestFrame f;
    auto* field = new ZtTextCtrl(f.panel, 1, "", wxSize(50, -1), wxNullColour);
    auto* a = new wxPanel(f.panel);
    auto* b = new wxPanel(f.panel);
    TabOrder order;
    order.addWindow(a);
    order.addWindow(field);
    // A null window is ignored, as the two-entry list below shows.
    order.addWindow(nullptr);
    EXPECT_EQ(order.getWindows(), (std::vector<wxWindow*>{a, field->getTextField()}));
    // Removal takes the control, although the list stores its inner field.
    order.removeWindow(field);
    EXPECT_EQ(order.getWindows(), std::vector<wxWindow*>{a});

    TabOrder other;
    other.addWindow(b);
    other.addWindow(field);
    // The second argument names the window to insert in front of, so b and the field come before
    // a.
    order.addTabOrder(&other, a);
    EXPECT_EQ(order.getWindows(), (std::vector<wxWindow*>{b, field->getTextField(), a}));
    // The frame is not in the order, so there is no place to insert at; the two windows are still
    // added. Three plus two makes five, so duplicates are not merged.
    order.addTabOrder(&other, f.frame);
    EXPECT_EQ(order.getWindows().size(), 5u);
    // Removes every copy of the other order's windows, both pairs here, and leaves a.
    order.removeTabOrder(&other);
    EXPECT_EQ(order.getWindows(), std::vector<wxWindow*>{a});
}

TEST(TabOrderTest, ControlsOfAFrameStayReachableWhileTheOwnerIsDisabled)
{
    TestFrame f;
    f.show();
    auto* dialog = new wxFrame(f.frame, wxID_ANY, "dialog", wxPoint(50, 50), wxSize(100, 80));
    auto* button = new wxPanel(dialog, wxID_ANY);
    dialog->Show();
    // A modal dialog disables its owner in the same way. The strict check climbs past the dialog
    // into the disabled owner and fails, while canTakeFocus still accepts the button.
    f.frame->Disable();
    EXPECT_FALSE(TabOrder::areParentsShownAndEnabled(button));
    EXPECT_TRUE(TabOrder::canTakeFocus(button));

    auto* hiddenParent = new wxPanel(f.panel);
    auto* child = new wxPanel(hiddenParent);
    // Inside one frame a hidden parent does count.
    hiddenParent->Hide();
    EXPECT_FALSE(TabOrder::canTakeFocus(child));
    f.frame->Enable();
    dialog->Destroy();
}

TEST(TabOrderScrollTest, TabbingBelowTheViewScrollsTheControlIntoView)
{
    startWindowManager();
    CatcherRouting routing;
    TestFrame f(wxSize(300, 200));
    auto* scroll = new ScrollPanel(f.panel, wxPoint(0, 0), wxSize(200, 120), 100);
    // The navigable is a small panel beside the scroll panel; the buttons it orders are not its
    // children.
    NavPanel* nav = new NavPanel(f.panel, true, wxPoint(250, 0), wxSize(10, 10));
    wxSizer* sizer = scroll->getContentPanel()->GetSizer();
    std::vector<ZtButton*> buttons;
    // Each button asks for 30 pixels plus a 2-pixel border above and below, 34 in all, so ten need
    // about 340 pixels in a view 120 high.
    for (int i = 0; i < 10; ++i) {
        auto* button = new ZtButton(scroll->getContentPanel(), 200 + i, wxDefaultPosition, wxSize(80, 30), "b");
        sizer->Add(button, 0, wxALL, 2);
        buttons.push_back(button);
        nav->addWindowToKeyNavigation(button);
    }
    scroll->refresh();
    f.show();
    f.frame->Raise();
    waitUntil([&] { return f.frame->IsActive(); });

    buttons[0]->SetFocus();
    ASSERT_TRUE(waitUntil([&] { return wxWindow::FindFocus() == buttons[0]; }));
    EXPECT_EQ(scroll->getScrollBar()->getScrollPosition(), 0);
    // Eight steps from button 0 end on button 8, which starts out below the view.
    for (int i = 1; i <= 8; ++i)
        nav->getTabOrder()->switchFocus(TabOrder::SWITCH_NEXT);
    pumpEvents(50);
    EXPECT_EQ(wxWindow::FindFocus(), buttons[8]);
    EXPECT_GT(scroll->getScrollBar()->getScrollPosition(), 0);
    // Both rectangles are in screen coordinates, because the button and the view have different
    // parents.
    const wxRect view(scroll->getViewPanel()->GetScreenPosition(), scroll->getViewPanel()->GetSize());
    const wxRect shown(buttons[8]->GetScreenPosition(), buttons[8]->GetSize());
    EXPECT_TRUE(view.Contains(shown)) << "button at " << shown.y << " view " << view.y << "+" << view.height;
    // The buttons live in the scroll panel, so they are taken out of the order explicitly before
    // the frame destroys them.
    for (ZtButton* button : buttons)
        nav->removeWindowFromKeyNavigation(button);
}

TEST(FocusGroupTest, ReportsEnteringMovingInsideAndLeavingOnce)
{
    startWindowManager();
    CatcherRouting routing;
    TestFrame f;
    auto* memberA = new wxPanel(f.panel, wxID_ANY, wxPoint(0, 0), wxSize(150, 80));
    auto* a1 = new wxTextCtrl(memberA, wxID_ANY, "", wxPoint(0, 0), wxSize(100, 28));
    auto* a2 = new wxTextCtrl(memberA, wxID_ANY, "", wxPoint(0, 40), wxSize(100, 28));
    auto* b = new wxTextCtrl(f.panel, wxID_ANY, "", wxPoint(160, 0), wxSize(100, 28));
    auto* outside1 = new wxTextCtrl(f.panel, wxID_ANY, "", wxPoint(160, 100), wxSize(100, 28));
    auto* outside2 = new wxTextCtrl(f.panel, wxID_ANY, "", wxPoint(160, 140), wxSize(100, 28));
    auto* target = new wxPanel(f.panel, wxID_ANY, wxPoint(300, 0), wxSize(10, 10));
    EventLog log(target, {FOCUSGROUP_GET_FOCUS, FOCUSGROUP_CHANGE_INNER_FOCUS, FOCUSGROUP_LOST_FOCUS});
    f.show();
    f.frame->Raise();
    waitUntil([&] { return f.frame->IsActive(); });
    // The focus starts outside the group, so the first move into it counts as entering.
    outside1->SetFocus();
    waitUntil([&] { return wxWindow::FindFocus() == outside1; });
    pumpEvents(20);

    FocusGroup group(target, 321);
    // Adding a panel covers the fields inside it: a1 and a2 both count as the group.
    group.add(memberA);
    group.add(b);
    // Waits for each move to finish before the next one starts, so every change is seen
    // separately.
    auto focus = [&](wxWindow* w) {
        w->SetFocus();
        waitUntil([&] { return wxWindow::FindFocus() == w; });
        pumpEvents(30);
    };
    // The five moves give four events: entering at a1, an inner change at a2 and another at b,
    // leaving at outside1, and nothing at outside2, since the group had already lost the focus.
    focus(a1);
    focus(a2);
    focus(b);
    focus(outside1);
    focus(outside2);
    const std::vector<wxEventType> expected{FOCUSGROUP_GET_FOCUS, FOCUSGROUP_CHANGE_INNER_FOCUS,
                                            FOCUSGROUP_CHANGE_INNER_FOCUS, FOCUSGROUP_LOST_FOCUS};
    ASSERT_EQ(log.events.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(log.events[i].type, expected[i]) << i;
        EXPECT_EQ(log.events[i].id, 321);
    }
    EXPECT_EQ(group.getFocusedMember(), nullptr);
}

}  // namespace
