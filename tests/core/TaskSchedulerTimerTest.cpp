// The process-wide scheduler driven by the toolkit's real timer and the monotonic clock.
#include "core/TaskScheduler.h"
#include "support/GuiTestHelpers.h"

#include <gtest/gtest.h>

namespace {

// Both handlers are due again and again, but a task whose run is not reported through
// reportExecution is not started a second time.
TEST(TaskSchedulerTimer, TheToolkitTimerRunsReportedTasksAgainAndUnreportedOnesOnce) {
  struct Handler : TaskHandler {
    explicit Handler(bool reports) : reports(reports) {}
    void onTask(int id) override {
      ++runs;
      if (reports) reportExecution(id);
    }
    bool reports;
    int runs = 0;
  } reporting(true), silent(false);

  auto scheduler = TaskScheduler::getShPtr();
  scheduler->addTask(20, &reporting, 1, -1);
  scheduler->addTask(30, &silent, 1, -1);
  // Intervals of 20 and 30 share a tick of 10, so each task falls due exactly on a tick.
  EXPECT_EQ(10, scheduler->GetInterval());

  // Five runs 20 ms apart take about 100 ms, in which the silent task falls due several times, so
  // its single run comes from the missing report.
  EXPECT_TRUE(zt::test::waitUntil([&] { return reporting.runs >= 5; }));
  EXPECT_EQ(1, silent.runs);
  EXPECT_TRUE(scheduler->isTaskRegistered(&silent, 1));

  // The scheduler outlives this test and holds pointers to handlers on the stack, so they must be
  // taken out before returning.
  scheduler->removeTask(&reporting, -1);
  scheduler->removeTask(&silent, -1);
  EXPECT_FALSE(scheduler->IsRunning());
  const int runsAtRemoval = reporting.runs;
  zt::test::pumpEvents(60);
  EXPECT_EQ(runsAtRemoval, reporting.runs);
}

TEST(TaskSchedulerTimer, AHandlerWithLimitedRunsIsRemovedByTheTimersTick) {
  struct Handler : TaskHandler {
    void onTask(int id) override {
      ++runs;
      reportExecution(id);
    }
    int runs = 0;
  } handler;
  auto scheduler = TaskScheduler::getShPtr();
  scheduler->addTask(15, &handler, 1, 3);
  EXPECT_TRUE(zt::test::waitUntil([&] { return !scheduler->isTaskRegistered(&handler, -1); }));
  EXPECT_EQ(3, handler.runs);
  EXPECT_FALSE(scheduler->IsRunning());
}

}  // namespace
