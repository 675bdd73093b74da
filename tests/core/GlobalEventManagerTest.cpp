// Dispatch rules of the global event manager: order, consumption, changes of a list
// during a dispatch, and the catcher's deregistration at its end.
#include "core/GlobalEventCatcher.h"
#include "core/GlobalEventManager.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <wx/event.h>

namespace {

// Shared by the catchers of a test: each appends its name here when called, so the vector shows
// both who got the event and in which order.
std::vector<std::string> calls;

// Records its name and then runs an optional hook. The tests leave their catchers registered,
// because destroying one takes it out of the manager's lists; the size check in SetUp relies on
// that.
class Catcher : public GlobalEventCatcher {
 public:
  explicit Catcher(std::string name) : name(std::move(name)) {}
  bool handleEvent(wxEvent& event) override {
    // The name goes in before the hook runs, so whatever a nested dispatch records comes after the
    // catcher that started it.
    calls.push_back(name);
    if (onEvent) onEvent(event);
    return pass;
  }
  std::string name;
  // Returned from handleEvent: true lets the event go on to the next catcher, false consumes it.
  bool pass = true;
  std::function<void(wxEvent&)> onEvent;
};

class GlobalEventManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    calls.clear();
    // The manager is used through static calls, so a registration left over from an earlier test
    // would show up here.
    ASSERT_EQ(0u, GlobalEventManager::size());
  }
  // Passes no exception window, so the result depends on the catchers alone: true unless one of
  // them consumed the event.
  bool dispatch(wxEventType type) {
    wxCommandEvent event(type);
    return GlobalEventManager::handleEvent(event, nullptr);
  }
  const wxEventType typeA = wxNewEventType();
  const wxEventType typeB = wxNewEventType();
};

TEST_F(GlobalEventManagerTest, ATypeWithoutCatchersLetsTheEventGoOn) {
  EXPECT_TRUE(dispatch(typeA));
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(0u, GlobalEventManager::size());
}

TEST_F(GlobalEventManagerTest, CatchersAreOfferedTheEventFrontFirstThenInAppendOrder) {
  Catcher a("A"), b("B"), c("C");
  // The list grows as A, then A B, then C A B, since C is registered with the front flag set.
  GlobalEventManager::registerCatcher(&a, typeA, false);
  GlobalEventManager::registerCatcher(&b, typeA, false);
  GlobalEventManager::registerCatcher(&c, typeA, true);
  // Registering again keeps the first position, whatever the flag.
  GlobalEventManager::registerCatcher(&b, typeA, true);
  GlobalEventManager::registerCatcher(&c, typeA, false);
  EXPECT_EQ(3u, GlobalEventManager::size());

  EXPECT_TRUE(dispatch(typeA));
  EXPECT_EQ((std::vector<std::string>{"C", "A", "B"}), calls);

  calls.clear();
  // Lists are kept per type: the three catchers of typeA must not hear of typeB.
  EXPECT_TRUE(dispatch(typeB));
  EXPECT_TRUE(calls.empty());
}

TEST_F(GlobalEventManagerTest, ACatcherThatConsumesTheEventStopsIt) {
  Catcher a("A"), b("B"), c("C");
  b.pass = false;
  for (Catcher* x : {&a, &b, &c}) GlobalEventManager::registerCatcher(x, typeA, false);
  EXPECT_FALSE(dispatch(typeA));
  EXPECT_EQ((std::vector<std::string>{"A", "B"}), calls);
}

TEST_F(GlobalEventManagerTest, ChangesDuringADispatchMakeNobodyMissItAndNobodyGetItTwice) {
  struct Case {
    const char* what;
    std::function<void(Catcher& a, Catcher& b, Catcher& c, Catcher& d, wxEventType)> change;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"A leaves",
       [](Catcher& a, Catcher&, Catcher&, Catcher&, wxEventType t) {
         // With A gone, B moves from position 0+1 to 0; a dispatch that simply stepped on to
         // position 1 would skip B.
         GlobalEventManager::deregisterCatcher(&a, t);
       },
       {"A", "B", "C"}},
      {"A leaves every list",
       [](Catcher& a, Catcher&, Catcher&, Catcher&, wxEventType) {
         GlobalEventManager::deregisterCatcher(&a);
       },
       {"A", "B", "C"}},
      {"D is appended",
       [](Catcher&, Catcher&, Catcher&, Catcher& d, wxEventType t) {
         // A catcher appended while the event is on its way still gets that same event.
         GlobalEventManager::registerCatcher(&d, t, false);
       },
       {"A", "B", "C", "D"}},
      {"D goes to the front",
       [](Catcher&, Catcher&, Catcher&, Catcher& d, wxEventType t) {
         // The list becomes D A B C. D now stands before the running A but is still called, ahead
         // of B, and A is not called again.
         GlobalEventManager::registerCatcher(&d, t, true);
       },
       {"A", "D", "B", "C"}},
      {"C leaves before its turn",
       [](Catcher&, Catcher&, Catcher& c, Catcher&, wxEventType t) {
         GlobalEventManager::deregisterCatcher(&c, t);
       },
       {"A", "B"}},
  };
  for (const Case& k : cases) {
    calls.clear();
    Catcher a("A"), b("B"), c("C"), d("D");
    for (Catcher* x : {&a, &b, &c}) GlobalEventManager::registerCatcher(x, typeA, false);
    // Makes the change happen on A's first call only, so a wrong second call would appear in the
    // record without altering the list again.
    bool changed = false;
    a.onEvent = [&](wxEvent&) {
      if (!changed) k.change(a, b, c, d, typeA);
      changed = true;
    };
    EXPECT_TRUE(dispatch(typeA)) << k.what;
    EXPECT_EQ(k.expected, calls) << k.what;
  }
  // The catchers of each case die at the end of its loop pass, which must leave no registration
  // behind.
  EXPECT_EQ(0u, GlobalEventManager::size());
}

// A catcher that runs a nested dispatch (as a modal dialog's event loop does) after the
// list changed must not make the interrupted dispatch lose its place.
TEST_F(GlobalEventManagerTest, ANestedDispatchDoesNotHideAChangeFromTheOuterOne) {
  Catcher a("A"), b("B"), c("C"), nested("nested");
  for (Catcher* x : {&a, &b, &c}) GlobalEventManager::registerCatcher(x, typeA, false);
  GlobalEventManager::registerCatcher(&nested, typeB, false);
  a.onEvent = [&](wxEvent&) {
    // The order matters: the outer list changes first, then a whole dispatch of another type runs
    // before the outer one can react. B must still follow.
    GlobalEventManager::deregisterCatcher(&a, typeA);
    dispatch(typeB);
  };
  EXPECT_TRUE(dispatch(typeA));
  EXPECT_EQ((std::vector<std::string>{"A", "nested", "B", "C"}), calls);
}

TEST_F(GlobalEventManagerTest, DestroyingACatcherRemovesItFromEveryList) {
  Catcher a("A");
  {
    Catcher b("B");
    GlobalEventManager::registerCatcher(&a, typeA, false);
    GlobalEventManager::registerCatcher(&b, typeA, false);
    GlobalEventManager::registerCatcher(&b, typeB, true);
    GlobalEventManager::registerCatcher(&b, wxEVT_KEY_DOWN, false);
    // Registrations are counted, not catchers: one for A and three for B.
    EXPECT_EQ(4u, GlobalEventManager::size());
  }
  EXPECT_EQ(1u, GlobalEventManager::size());
  EXPECT_TRUE(dispatch(typeA));
  // B was the sole catcher of typeB, so the event now goes on and the record stays at A.
  EXPECT_TRUE(dispatch(typeB));
  EXPECT_EQ(std::vector<std::string>{"A"}, calls);
}

TEST_F(GlobalEventManagerTest, DeregisteringACatcherThatIsNotThereChangesNothing) {
  Catcher a("A"), b("B"), stranger("S");
  GlobalEventManager::registerCatcher(&a, typeA, false);
  GlobalEventManager::registerCatcher(&b, typeA, false);
  GlobalEventManager::deregisterCatcher(&stranger, typeA);
  GlobalEventManager::deregisterCatcher(&stranger);
  // A is registered, but not for typeB; its place in the typeA list must survive this.
  GlobalEventManager::deregisterCatcher(&a, typeB);
  EXPECT_EQ(2u, GlobalEventManager::size());
  EXPECT_TRUE(dispatch(typeA));
  EXPECT_EQ((std::vector<std::string>{"A", "B"}), calls);
}

}  // namespace
