// Radio groups of toggle buttons.
#include "ControlTestSupport.h"
#include "controls/ZtGroupedButton.h"
#include "support/GuiTestHelpers.h"

#include <gtest/gtest.h>

using namespace zt::test;

// Calls onPress directly, so neither a shown frame nor the pointer is needed. The first member
// goes on, a second press on it changes nothing, and pressing the second member moves the switch
// there. Each real change gives one event.
TEST(ZtGroupedButton, PressingAnotherMemberSwitchesTheOldOneOffSilently)
{
    TestFrame f;
    auto* a = new ZtGroupedButton(f.panel, 1, wxPoint(0, 0), wxSize(25, 25));
    auto* b = new ZtGroupedButton(f.panel, 2, wxPoint(30, 0), wxSize(25, 25));
    auto* c = new ZtGroupedButton(f.panel, 3, wxPoint(60, 0), wxSize(25, 25));
    // Every member receives the whole group, itself included.
    const std::vector<ZtGroupedButton*> group{a, b, c};
    for (auto* member : group)
        member->setButtonGroup(group);
    a->setToggleToolTips("a off", "a on");
    EXPECT_TRUE(a->isToggleButton());
    EventLog log(f.panel, {wxEVT_BUTTON});

    a->onPress();
    pumpEvents(20);
    EXPECT_TRUE(a->isSwitched());
    ASSERT_EQ(log.events.size(), 1u);
    EXPECT_EQ(log.events[0].id, 1);

    log.clear();
    a->onPress();
    pumpEvents(20);
    EXPECT_TRUE(a->isSwitched()) << "the member that is on stays on";
    EXPECT_TRUE(log.events.empty());

    b->onPress();
    pumpEvents(20);
    EXPECT_FALSE(a->isSwitched());
    EXPECT_TRUE(b->isSwitched());
    EXPECT_FALSE(c->isSwitched());
    // The one event is that of b; a went off without sending its own, though its tooltip did
    // change to the off text.
    ASSERT_EQ(log.events.size(), 1u);
    EXPECT_EQ(log.events[0].id, 2);
    EXPECT_EQ(a->GetToolTipText(), "a off");
}

TEST(ZtGroupedButton, DestroyedMemberLeavesTheOtherGroups)
{
    TestFrame f;
    auto* a = new ZtGroupedButton(f.panel, 1, wxPoint(0, 0), wxSize(25, 25));
    auto* b = new ZtGroupedButton(f.panel, 2, wxPoint(30, 0), wxSize(25, 25));
    const std::vector<ZtGroupedButton*> group{a, b};
    a->setButtonGroup(group);
    b->setButtonGroup(group);
    // The destructor must take b out of the list that a holds, which shrinks from two entries to
    // one.
    delete b;
    ASSERT_EQ(a->getButtonGroup().size(), 1u);
    a->onPress();  // must not touch the destroyed member
    EXPECT_TRUE(a->isSwitched());
}
