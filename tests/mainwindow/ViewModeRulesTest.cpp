// The window-free rules of the view modes and the window size: the view-mode cycle with
// and without reset, the minimum sizes with and without the static page width, and the
// size a window starts with from stored values.
#include "mainwindow/MinimumSize.h"
#include "mainwindow/ViewModeCycle.h"

#include <climits>
#include <gtest/gtest.h>

TEST(ViewModeCycle, TheHotkeyCyclesAndResetGoesBackWithoutMovingTheMode) {
  struct Case {
    int current;
    bool reset;
    int mode;
    bool fullScreen, distractionFree, storesMode;
  } cases[] = {
      {0, false, 1, true, true, true},
      {1, false, 2, true, false, true},
      {2, false, 0, false, false, true},
      {1, true, 0, false, false, false},
      {2, true, 0, false, false, false},
      {0, true, 0, false, false, false},
      // A mode that is none counts by its remainder.
      {4, false, 2, true, false, true},
      {-1, false, 0, false, false, true},
  };
  for (const Case& c : cases) {
    const ViewModeCycle::Step step = ViewModeCycle::next(c.current, c.reset);
    EXPECT_EQ(step.mode, c.mode) << c.current << " reset " << c.reset;
    EXPECT_EQ(step.fullScreen, c.fullScreen) << c.current << " reset " << c.reset;
    EXPECT_EQ(step.distractionFree, c.distractionFree) << c.current << " reset " << c.reset;
    EXPECT_EQ(step.storesMode, c.storesMode) << c.current << " reset " << c.reset;
  }
}

TEST(ViewModeCycle, ThreePressesComeBackToTheNormalWindow) {
  int mode = 0;
  bool fullScreenSeen[3] = {};
  for (int press = 0; press < 3; ++press) {
    const ViewModeCycle::Step step = ViewModeCycle::next(mode, false);
    fullScreenSeen[press] = step.fullScreen;
    mode = step.mode;
  }
  EXPECT_EQ(mode, 0);
  EXPECT_TRUE(fullScreenSeen[0]);
  EXPECT_TRUE(fullScreenSeen[1]) << "the second press keeps full screen";
  EXPECT_FALSE(fullScreenSeen[2]);
}

TEST(MinimumSize, WindowAndSplitterMinimaFollowThePageWidth) {
  struct Case {
    bool staticWidth;
    int page;
    wxSize window;
    int left;
  } cases[] = {
      {false, 900, wxSize(1024, 720), 710},
      {true, 300, wxSize(1033, 720), 710},
      {true, 332, wxSize(1033, 720), 710},
      {true, 333, wxSize(1034, 720), 711},
      {true, 400, wxSize(1101, 720), 778},
      {true, 0, wxSize(1033, 720), 710},
      {true, -50, wxSize(1033, 720), 710},
      {true, INT_MAX, wxSize(32767, 720), 32767 - 323},
  };
  for (const Case& c : cases) {
    const MinimumSize::Result result = MinimumSize::compute(c.staticWidth, c.page);
    EXPECT_EQ(result.window, c.window) << c.staticWidth << " " << c.page;
    EXPECT_EQ(result.splitterLeft, c.left) << c.staticWidth << " " << c.page;
  }
}

TEST(MinimumSize, AStoredSizeThatIsNoSizeStartsAtTheMinimum) {
  struct Case {
    wxSize stored, start;
  } cases[] = {
      {wxSize(1100, 800), wxSize(1100, 800)},
      // Below the minimum is a size; the window grows to the minimum once it exists.
      {wxSize(500, 300), wxSize(500, 300)},
      {wxSize(0, 0), wxSize(1024, 720)},
      {wxSize(-1, 800), wxSize(1024, 800)},
      {wxSize(1100, -20), wxSize(1100, 720)},
      {wxSize(40000, INT_MAX), wxSize(1024, 720)},
      {wxSize(32767, 32767), wxSize(32767, 32767)},
  };
  for (const Case& c : cases) EXPECT_EQ(MinimumSize::startSize(c.stored), c.start) << c.stored.x;
}
