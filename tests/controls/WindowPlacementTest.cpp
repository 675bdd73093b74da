// Placing a top-level window under a window manager, which takes a position given before
// the map as a mere hint: the window still reaches its place, and whoever waits for that
// place hears of it once the window stands there, not before.
#include "controls/WindowPlacement.h"
#include "support/GuiTestHelpers.h"
#include "support/PrivateDisplay.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

using namespace zt::test;

TEST(WindowPlacement, AWindowReachesItsPlaceAfterItsMapAndThenTellsWhoWaits) {
  ASSERT_TRUE(startWindowManager());
  auto* frame = new wxFrame(nullptr, wxID_ANY, "placed", wxDefaultPosition, wxSize(300, 200));
  const wxPoint place(210, 170);
  WindowPlacement::placeWhenMapped(frame, place);
  int calls = 0;
  wxPoint whereHeard;
  WindowPlacement::whenPlaced(frame, [&] {
    ++calls;
    whereHeard = frame->GetPosition();
  });
  EXPECT_EQ(calls, 0) << "heard before the window was even shown";
  frame->Show();
  ASSERT_TRUE(waitUntil([&] { return calls > 0; }, 20000));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(whereHeard, place);
  // A window in its place answers at once.
  int later = 0;
  WindowPlacement::whenPlaced(frame, [&] { ++later; });
  EXPECT_EQ(later, 1);
  frame->Destroy();
}
