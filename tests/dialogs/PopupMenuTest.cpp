// The popup menu: opening under its trigger (centred, kept off the parent's left edge,
// the arrow pointing at the trigger), one menu at a time, hover opening and closing by
// the way the pointer leaves the trigger, the chosen entry reaching the owner, the
// entries (separators, widths, removal, check boxes), and the keyboard focus staying in
// the editor while a menu is open.
#include "DialogTestSupport.h"
#include "dialogs/ZtMenuPopup.h"
#include "support/GuiTestHelpers.h"
#include "support/PrivateDisplay.h"

#include "core/Fonts.h"
#include "controls/ZtButton.h"
#include "controls/ZtCheckBox.h"

#include <gtest/gtest.h>
#include <vector>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

using namespace zt::test;

namespace {

struct Received {
    wxEventType type;
    int id;
    int value;
};

class PopupMenuTest : public ::testing::Test {
protected:
    PopupMenuTest()
    {
        owner = new wxFrame(nullptr, wxID_ANY, "owner", wxPoint(100, 80), wxSize(700, 500));
        panel = new wxPanel(owner, wxID_ANY);
        panel->SetBackgroundColour(wxColour(80, 80, 80));
        trigger = new ZtButton(panel, 500, wxPoint(300, 40), wxSize(60, 30), "Save");
        editor = new wxTextCtrl(panel, 501, "", wxPoint(50, 300), wxSize(300, 30));
        owner->Bind(wxEVT_BUTTON, &PopupMenuTest::record, this);
        owner->Bind(wxEVT_CHECKBOX, &PopupMenuTest::record, this);
        showAndWait(owner);
    }

    ~PopupMenuTest() override
    {
        owner->Destroy();
        pumpEvents(20);
    }

    void record(wxCommandEvent& event)
    {
        received.push_back({event.GetEventType(), event.GetId(), event.GetInt()});
    }

    ZtMenuPopup* makeMenu()
    {
        auto* menu = new ZtMenuPopup(owner);
        menu->addMenuItem("Save", 10, "Save the transcript");
        menu->addMenuItem("Save as", 11, "");
        menu->addSeparator(147);
        menu->addCheckBoxMenuItem("With time stamps", 12, false);
        menu->assign(trigger);
        return menu;
    }

    // Queues what the entry itself queues when the user presses it.
    static void pressEntry(wxWindow* entry)
    {
        if (auto* button = dynamic_cast<ZtButton*>(entry)) {
            button->onPress();
        } else if (auto* box = dynamic_cast<ZtCheckBox*>(entry)) {
            box->getFocusObject()->onPress();
        }
        pumpEvents(30);
    }

    static wxWindow* entry(ZtMenuPopup* menu, int id)
    {
        for (wxWindow* item : menu->getItems())
            if (item->GetId() == id)
                return item;
        return nullptr;
    }

    DialogEnvironment environment;
    wxFrame* owner = nullptr;
    wxPanel* panel = nullptr;
    ZtButton* trigger = nullptr;
    wxTextCtrl* editor = nullptr;
    std::vector<Received> received;
};

TEST_F(PopupMenuTest, OpensCentredBelowItsTriggerWithTheArrowAtTheTriggersCentre)
{
    ZtMenuPopup* menu = makeMenu();
    menu->open();
    waitShown(menu);
    const wxPoint t = trigger->GetScreenPosition();
    const wxSize pw = menu->GetSize();
    EXPECT_EQ(pw.x, 250) << "narrow entries: 240 plus the borders";
    EXPECT_EQ(menu->GetScreenPosition(), wxPoint(t.x + (60 - pw.x) / 2, t.y + 30));

    // The window's shape: the arrow tip under the trigger's centre belongs to it, the
    // corners beside the arrow do not.
    const int tipX = t.x + 30 - menu->GetScreenPosition().x;
    const wxRegion& shape = menu->getClickRegion();
    EXPECT_NE(shape.Contains(tipX, 10), wxOutRegion);
    EXPECT_EQ(shape.Contains(tipX + 20, 10), wxOutRegion);
    EXPECT_EQ(shape.Contains(2, 2), wxOutRegion);
    EXPECT_NE(shape.Contains(2, 20), wxOutRegion);
}

TEST_F(PopupMenuTest, StaysThirtyFivePixelsInFromTheParentsLeftEdge)
{
    trigger->Move(wxPoint(5, 40));
    ZtMenuPopup* menu = makeMenu();
    menu->open();
    waitShown(menu);
    EXPECT_EQ(menu->GetScreenPosition().x, owner->GetScreenPosition().x + 35);
    const int tipX = trigger->GetScreenPosition().x + 30 - menu->GetScreenPosition().x;
    EXPECT_NE(menu->getClickRegion().Contains(tipX, 9), wxOutRegion) << "the arrow still points at the trigger";
}

// The first opening already has the menu's own size: near the right edge of the display,
// where the menu is pushed back inside, the arrow still lies inside it, at the trigger.
TEST_F(PopupMenuTest, OpenedFirstNearTheRightEdgeTheArrowIsInsideTheMenu)
{
    const wxRect display = wxDisplay(0u).GetGeometry();
    owner->Move(wxPoint(display.GetRight() - 700, 80));
    trigger->Move(wxPoint(700 - 80, 40));
    pumpEvents(50);
    ZtMenuPopup* menu = makeMenu();
    menu->open();
    waitShown(menu);
    const wxRect shown = menu->GetScreenRect();
    EXPECT_EQ(shown.width, 250);
    EXPECT_LE(shown.GetRight(), display.GetRight());
    const int tipX = trigger->GetScreenPosition().x + 30 - shown.x;
    EXPECT_GT(tipX, 8);
    EXPECT_LT(tipX, shown.width - 8);
    const wxRegion& shape = menu->getClickRegion();
    EXPECT_NE(shape.Contains(tipX, 10), wxOutRegion) << "the arrow tip belongs to the menu";
    EXPECT_EQ(shape.Contains(tipX + 20, 10), wxOutRegion);
}

TEST_F(PopupMenuTest, MenusAndTheirOpeningLeaveTheFocusWhereItWas)
{
    editor->SetFocus();
    ASSERT_TRUE(waitUntil([&] { return wxWindow::FindFocus() == editor; }));
    ZtMenuPopup* menu = makeMenu();
    EXPECT_EQ(wxWindow::FindFocus(), editor);
    menu->open();
    waitShown(menu);
    EXPECT_EQ(wxWindow::FindFocus(), editor);
}

TEST_F(PopupMenuTest, OnlyOneMenuIsOpenAtATime)
{
    ZtMenuPopup* first = makeMenu();
    ZtMenuPopup* second = makeMenu();
    first->open();
    EXPECT_TRUE(first->IsShown());
    second->open();
    EXPECT_TRUE(second->IsShown());
    EXPECT_FALSE(first->IsShown());
    first->open();
    EXPECT_FALSE(second->IsShown());
    const auto& all = ZtMenuPopup::getPopups();
    EXPECT_NE(std::find(all.begin(), all.end(), first), all.end());
    second->Destroy();
    pumpEvents(20);
    EXPECT_EQ(std::find(all.begin(), all.end(), second), all.end());
}

TEST_F(PopupMenuTest, AChosenEntryClosesTheMenuAndReachesItsOwner)
{
    ZtMenuPopup* menu = makeMenu();
    menu->open();
    waitShown(menu);
    pressEntry(entry(menu, 11));
    EXPECT_FALSE(menu->IsShown());
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].type, wxEVT_BUTTON);
    EXPECT_EQ(received[0].id, 11);

    menu->open();
    waitShown(menu);
    pressEntry(entry(menu, 12));
    EXPECT_FALSE(menu->IsShown());
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[1].type, wxEVT_CHECKBOX);
    EXPECT_EQ(received[1].id, 12);
    EXPECT_EQ(received[1].value, 1);
}

TEST_F(PopupMenuTest, SeparatorsAreNeverFirstNorShownLast)
{
    auto* menu = new ZtMenuPopup(owner);
    menu->addSeparator(20);
    EXPECT_TRUE(menu->getItems().empty());
    menu->addMenuItem("One", 1, "");
    menu->addSeparator(21);
    menu->assign(trigger);
    menu->open();
    ASSERT_EQ(menu->getItems().size(), 2u);
    EXPECT_FALSE(menu->getItems()[1]->IsShown()) << "a separator that ends the menu";
    menu->addMenuItem("Two", 2, "");
    menu->open();
    EXPECT_TRUE(menu->getItems()[1]->IsShown());
    EXPECT_EQ(menu->getItems()[1]->GetSize().y, 2);
}

TEST_F(PopupMenuTest, WideEntriesWidenTheMenu)
{
    auto* menu = new ZtMenuPopup(owner);
    menu->addMenuItem(wxString('W', 80), 1, "");
    menu->assign(trigger);
    menu->open();
    const int best = entry(menu, 1)->GetBestSize().x;
    ASSERT_GT(best, 240);
    EXPECT_EQ(menu->GetSize().x, best + 10);
}

TEST_F(PopupMenuTest, RemovingAnIdRemovesEveryEntryWithIt)
{
    ZtMenuPopup* menu = makeMenu();
    menu->addLabel("Caption", 11, Fonts::STANDARD_FONT_BOLD);
    ASSERT_EQ(menu->getItems().size(), 5u);
    menu->removeMenuItems(11);
    ASSERT_EQ(menu->getItems().size(), 3u);
    for (wxWindow* item : menu->getItems())
        EXPECT_NE(item->GetId(), 11);
    EXPECT_EQ(menu->FindWindow(11), nullptr) << "destroyed, not only detached";
    menu->removeMenuItems(12);
    EXPECT_EQ(menu->getTabOrder()->getWindows().size(), 1u) << "only the first button is left in the order";
}

TEST_F(PopupMenuTest, SetSelectedTouchesOnlyCheckBoxesAndSendsNothing)
{
    ZtMenuPopup* menu = makeMenu();
    menu->setSelected(12, true);
    EXPECT_TRUE(dynamic_cast<ZtCheckBox*>(entry(menu, 12))->isChecked());
    menu->setSelected(10, true);
    EXPECT_FALSE(dynamic_cast<ZtButton*>(entry(menu, 10))->isSwitched());
    pumpEvents(20);
    EXPECT_TRUE(received.empty());

    menu->enableItem(10, false);
    EXPECT_FALSE(entry(menu, 10)->IsEnabled());
    menu->setToolTip(10, "Other");
    EXPECT_EQ(entry(menu, 10)->GetToolTipText(), "Other");
}

TEST_F(PopupMenuTest, LeavingTheTriggerDownwardsKeepsTheMenuOpen)
{
    ZtMenuPopup* menu = makeMenu();
    wxMouseEvent enter(wxEVT_ENTER_WINDOW);
    trigger->GetEventHandler()->ProcessEvent(enter);
    EXPECT_TRUE(menu->IsShown());

    struct Case {
        int y;
        bool open;
    } cases[] = {{29, true}, {26, true}, {25, false}, {10, false}, {-1, false}};
    for (const Case& c : cases) {
        menu->open();
        wxMouseEvent leave(wxEVT_LEAVE_WINDOW);
        leave.SetPosition(wxPoint(30, c.y));
        trigger->GetEventHandler()->ProcessEvent(leave);
        EXPECT_EQ(menu->IsShown(), c.open) << "leaving at y " << c.y;
    }
}

// Under a window manager with the real pointer: hovering opens the menu without taking
// the focus from the editor, the pointer may travel down into the menu, and leaving the
// trigger sideways closes it. Entering with the button held does not open it.
TEST_F(PopupMenuTest, HoverOpensWithoutTakingTheEditorsFocus)
{
    ASSERT_TRUE(startWindowManager());
    // The manager takes over the windows that exist already, and settles the focus, a
    // moment after it announces itself.
    pumpEvents(300);
    ZtMenuPopup* menu = makeMenu();
    owner->Raise();
    ASSERT_TRUE(waitUntil([&] { return owner->IsActive(); }));
    editor->SetFocus();
    ASSERT_TRUE(waitUntil([&] { return wxWindow::FindFocus() == editor; }));
    wxUIActionSimulator sim;
    const wxPoint t = trigger->GetScreenPosition();

    sim.MouseMove(t + wxPoint(30, 10));
    ASSERT_TRUE(waitUntil([&] { return menu->IsShownOnScreen(); }));
    pumpEvents(150);
    EXPECT_TRUE(owner->IsActive());
    EXPECT_EQ(wxWindow::FindFocus(), editor);
    sim.Char('x');
    EXPECT_TRUE(waitUntil([&] { return editor->GetValue() == "x"; })) << "typing goes on in the editor";

    // Down through the trigger's bottom strip into the first entry.
    for (int y = 12; y <= 30 + 20; y += 4) {
        sim.MouseMove(t + wxPoint(30, y));
        pumpEvents(15);
    }
    pumpEvents(100);
    EXPECT_TRUE(menu->IsShown());

    // Back into the trigger and out sideways.
    sim.MouseMove(t + wxPoint(30, 10));
    pumpEvents(100);
    sim.MouseMove(t + wxPoint(-20, 10));
    EXPECT_TRUE(waitUntil([&] { return !menu->IsShown(); }));

    sim.MouseMove(t + wxPoint(-40, 10));
    pumpEvents(50);
    sim.MouseDown();
    pumpEvents(50);
    sim.MouseMove(t + wxPoint(30, 10));
    pumpEvents(200);
    EXPECT_FALSE(menu->IsShown()) << "entered with the button held";
    sim.MouseUp();
    pumpEvents(50);
}

TEST_F(PopupMenuTest, TriggerDestroyedBeforeTheMenuLeavesNoDanglingConnection)
{
    ZtMenuPopup* menu = makeMenu();
    menu->open();
    trigger->Destroy();
    trigger = nullptr;
    pumpEvents(20);
    EXPECT_EQ(menu->getAssignedWindow(), nullptr);
    EXPECT_FALSE(menu->IsShown());
    menu->open();  // nothing to hang under; must not touch the old trigger
    menu->Destroy();
    pumpEvents(20);
}

}  // namespace
