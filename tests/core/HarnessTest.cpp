// The test harness itself: a private HOME and a working wx application with timers.
#include "support/GuiTestHelpers.h"
#include "support/TempHome.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/timer.h>

TEST(Harness, RunsWithPrivateHomeAndLiveEventLoop) {
  EXPECT_EQ(std::string(std::getenv("HOME")), zt::test::tempHome());

  auto* frame = new wxFrame(nullptr, wxID_ANY, "harness");
  zt::test::showAndWait(frame);
  EXPECT_TRUE(frame->IsShownOnScreen());

  bool fired = false;
  wxTimer timer;
  timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { fired = true; });
  timer.StartOnce(20);
  EXPECT_TRUE(zt::test::waitUntil([&] { return fired; }));
  frame->Destroy();
}
