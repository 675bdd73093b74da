// The scheduler's timer and locks around its rules, ticked by hand on a fake clock.
#include "FakeClock.h"
#include "core/TaskScheduler.h"

#include <gtest/gtest.h>

namespace {

class ReportingHandler : public TaskHandler {
 public:
  explicit ReportingHandler(TaskScheduler& scheduler) : scheduler(scheduler) {}
  void onTask(int id) override {
    ++runs;
    // Inside the tick, which holds tasksMutex: reporting takes only taskAccessMutex.
    scheduler.setTaskExecuted(this, id);
  }
  TaskScheduler& scheduler;
  int runs = 0;
};

class TaskSchedulerTest : public ::testing::Test {
 protected:
  FakeClock clock;
  TaskScheduler scheduler{clock};
};

TEST_F(TaskSchedulerTest, TheTimerRunsExactlyWhileTasksExistWithTheFoundPeriod) {
  ReportingHandler a(scheduler), b(scheduler);
  EXPECT_FALSE(scheduler.IsRunning());

  scheduler.addTask(2500, &a, 1, -1);
  EXPECT_TRUE(scheduler.IsRunning());
  EXPECT_EQ(2500, scheduler.GetInterval());
  EXPECT_FALSE(scheduler.IsOneShot());

  scheduler.addTask(1000, &b, -1, -1);
  EXPECT_EQ(500, scheduler.GetInterval());

  // Ignored intervals leave the timer running with its old period.
  scheduler.addTask(0, &a, 2, -1);
  scheduler.addTask(-5, &a, 3, -1);
  scheduler.changeInterval(-5, &b, -1);
  EXPECT_TRUE(scheduler.IsRunning());
  EXPECT_EQ(500, scheduler.GetInterval());
  EXPECT_EQ(2u, scheduler.tasks().size());

  scheduler.changeInterval(40, &b, -1);
  EXPECT_EQ(20, scheduler.GetInterval());

  scheduler.removeTask(&b, -1);
  EXPECT_EQ(2500, scheduler.GetInterval());
  scheduler.removeTask(&a, 1);
  EXPECT_FALSE(scheduler.IsRunning());
  EXPECT_FALSE(scheduler.isTaskRegistered(&a, -1));
}

TEST_F(TaskSchedulerTest, TheTickRunsDueTasksAndRemovesExpiredHandlersAfterwards) {
  ReportingHandler limited(scheduler), steady(scheduler);
  scheduler.addTask(500, &limited, 1, 2);
  scheduler.addTask(40, &limited, 2, -1);
  scheduler.addTask(1000, &steady, 1, -1);
  EXPECT_EQ(20, scheduler.GetInterval());

  clock.now = 500;
  scheduler.Notify();
  clock.now = 1000;
  scheduler.Notify();
  // Both of limited's tasks ran in each tick; after its second run task 1 expired and
  // took task 2 along; the timer now ticks for steady alone.
  EXPECT_EQ(4, limited.runs);
  EXPECT_EQ(1, steady.runs);
  EXPECT_FALSE(scheduler.isTaskRegistered(&limited, -1));
  EXPECT_TRUE(scheduler.isTaskRegistered(&steady, 1));
  EXPECT_EQ(1000, scheduler.GetInterval());
}

TEST_F(TaskSchedulerTest, AReportThroughTheHandlerReachesTheProcessWideScheduler) {
  struct Handler : TaskHandler {
    void onTask(int) override { ++runs; }
    int runs = 0;
  } handler;
  TaskScheduler* shared = TaskScheduler::getInstance();
  EXPECT_EQ(shared, TaskScheduler::getShPtr().get());
  EXPECT_EQ(shared, TaskScheduler::getShPtr().get());

  shared->addTask(1, &handler, 5, -1);
  // The shared scheduler runs on the monotonic clock; 1 ms later the task is due.
  while (handler.runs == 0) shared->Notify();
  EXPECT_TRUE(shared->tasks()[0].running);
  handler.reportExecution(5);
  EXPECT_FALSE(shared->tasks()[0].running);
  shared->removeTask(&handler, -1);
  EXPECT_FALSE(shared->IsRunning());
}

}  // namespace
