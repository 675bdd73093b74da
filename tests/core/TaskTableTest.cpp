// The scheduler's rules on a hand-moved clock: tick periods, due times, runs, reporting
// and expiry.
#include "FakeClock.h"
#include "core/TaskHandler.h"
#include "core/TaskTable.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Records the clock time of every run; reports at once, later, or never.
class RecordingHandler : public TaskHandler {
 public:
  enum class Report { AtOnce, Never };

  RecordingHandler(TaskTable& table, const FakeClock& clock, Report report = Report::AtOnce)
      : table(table), clock(clock), report(report) {}

  void onTask(int id) override {
    runs.push_back(clock.now);
    ids.push_back(id);
    if (report == Report::AtOnce) table.setExecuted(this, id);
  }

  TaskTable& table;
  const FakeClock& clock;
  Report report;
  std::vector<std::int64_t> runs;
  std::vector<int> ids;
};

class TaskTableTest : public ::testing::Test {
 protected:
  // Ticks at every multiple of the current tick period from the clock's time up to
  // `until`, removing the handlers of expired tasks after each tick as the scheduler does.
  void tickUntil(std::int64_t until) {
    while (true) {
      const long period = table.tickPeriod();
      if (period <= 0 || clock.now + period > until) break;
      clock.now += period;
      table.runDue();
      for (TaskHandler* h : table.expiredHandlers()) table.remove(h, -1);
    }
  }

  FakeClock clock;
  TaskTable table{clock};
};

TEST_F(TaskTableTest, TickPeriodIsFoundFromTheIntervalsInListOrder) {
  struct Case {
    std::vector<long> intervals;
    long period;
  };
  const Case cases[] = {
      {{}, 0},
      {{2500}, 2500},
      {{2500, 1000}, 500},
      {{2500, 1000, 20000, 15000}, 500},
      {{2500, 1000, 20000, 15000, 40}, 20},
      {{2500, 20000, 15000, 60000, 1000}, 500},  // the program's own intervals
      {{7, 10}, 2},
      {{10, 7}, 2},
      {{27, 9, 10}, 2},  // divides neither 27 nor 9
      {{1000, 1000}, 1000},
      {{1, 5000}, 1},
      {{3, 7}, 1},
  };
  RecordingHandler handler(table, clock);
  for (const Case& c : cases) {
    TaskTable t(clock);
    for (long interval : c.intervals) t.add(interval, &handler, 1, -1);
    std::string list;
    for (long interval : c.intervals) list += std::to_string(interval) + " ";
    EXPECT_EQ(c.period, t.tickPeriod()) << "intervals " << list;
  }
}

TEST_F(TaskTableTest, IntervalsOfZeroOrBelowChangeNothing) {
  RecordingHandler handler(table, clock);
  table.add(1000, &handler, 1, -1);
  EXPECT_FALSE(table.add(0, &handler, 2, -1));
  EXPECT_FALSE(table.add(-5, &handler, 3, -1));
  EXPECT_FALSE(table.changeInterval(0, &handler, 1));
  EXPECT_FALSE(table.changeInterval(-5, &handler, 1));
  ASSERT_EQ(1u, table.tasks().size());
  EXPECT_EQ(1000, table.tasks()[0].interval);
  EXPECT_EQ(1000, table.tasks()[0].due);
  EXPECT_EQ(1000, table.tickPeriod());
}

TEST_F(TaskTableTest, ARunTakesPlaceAtTheFirstTickAtOrAfterItsDueTime) {
  struct Case {
    std::vector<long> intervals;  // the first task is the one watched
    std::int64_t until;
    std::vector<std::int64_t> runs;
  };
  const Case cases[] = {
      {{2500}, 8000, {2500, 5000, 7500}},
      {{2500, 1000}, 6000, {2500, 5000}},
      // Period 2: the task of 7 runs at the first even tick at or after its due time, and
      // the next due time counts from that tick.
      {{7, 10}, 30, {8, 16, 24}},
      {{10, 7}, 30, {10, 20, 30}},
  };
  for (const Case& c : cases) {
    TaskTable t(clock);
    clock.now = 0;
    RecordingHandler watched(t, clock);
    RecordingHandler other(t, clock);
    t.add(c.intervals[0], &watched, 1, -1);
    for (std::size_t i = 1; i < c.intervals.size(); ++i)
      t.add(c.intervals[i], &other, 1, -1);
    while (clock.now + t.tickPeriod() <= c.until) {
      clock.now += t.tickPeriod();
      t.runDue();
    }
    EXPECT_EQ(c.runs, watched.runs) << "first interval " << c.intervals[0];
  }
}

TEST_F(TaskTableTest, ATaskNeverOverlapsItselfUntilItsRunIsReported) {
  RecordingHandler handler(table, clock, RecordingHandler::Report::Never);
  table.add(1000, &handler, 1, -1);
  table.add(500, &handler, 2, -1);  // makes the tick 500
  tickUntil(2200);
  // Task 2 ran once at 500, task 1 once at 1000; neither was reported.
  EXPECT_EQ((std::vector<std::int64_t>{500, 1000}), handler.runs);
  EXPECT_TRUE(table.isRegistered(&handler, 1));
  // Skipped runs still move the due time on from the tick that found the task due.
  EXPECT_EQ(3000, table.tasks()[0].due);

  // Reported at 2200: the next run is at the next due time, 3000, not at once.
  table.setExecuted(&handler, 1);
  tickUntil(2500);
  EXPECT_EQ(2u, handler.runs.size());
  tickUntil(3000);
  EXPECT_EQ((std::vector<std::int64_t>{500, 1000, 3000}), handler.runs);
}

TEST_F(TaskTableTest, AReportInsideOnTaskLetsTheNextRunComeOneIntervalLater) {
  RecordingHandler handler(table, clock);
  table.add(2500, &handler, 1, -1);
  RecordingHandler ticker(table, clock);
  table.add(1000, &ticker, 1, -1);
  tickUntil(10000);
  EXPECT_EQ((std::vector<std::int64_t>{2500, 5000, 7500, 10000}), handler.runs);
}

TEST_F(TaskTableTest, DuplicatesRunTogetherAndAreRemovedAndReportedTogether) {
  RecordingHandler handler(table, clock, RecordingHandler::Report::Never);
  table.add(1000, &handler, 7, -1);
  table.add(1000, &handler, 7, -1);
  EXPECT_EQ(2u, table.tasks().size());
  tickUntil(1000);
  EXPECT_EQ((std::vector<int>{7, 7}), handler.ids);
  EXPECT_TRUE(table.tasks()[0].running);
  EXPECT_TRUE(table.tasks()[1].running);

  table.setExecuted(&handler, 7);
  EXPECT_FALSE(table.tasks()[0].running);
  EXPECT_FALSE(table.tasks()[1].running);

  table.remove(&handler, 7);
  EXPECT_TRUE(table.tasks().empty());
  EXPECT_EQ(0, table.tickPeriod());
}

TEST_F(TaskTableTest, NegativeIdsReachEveryTaskOfTheHandlerAndOnlyThose) {
  RecordingHandler a(table, clock, RecordingHandler::Report::Never);
  RecordingHandler b(table, clock, RecordingHandler::Report::Never);
  table.add(1000, &a, -1, -1);
  table.add(1000, &a, 2, -1);
  table.add(1000, &b, 1, -1);

  // A task registered under -1 is not reached by id 1, and a call with id 1 does not
  // reach the other handler's task 1 either.
  EXPECT_FALSE(table.isRegistered(&a, 1));
  EXPECT_TRUE(table.isRegistered(&a, -1));
  EXPECT_TRUE(table.isRegistered(&a, -7));
  EXPECT_TRUE(table.isRegistered(&a, 2));

  tickUntil(1000);
  table.setExecuted(&a, 1);
  EXPECT_TRUE(table.tasks()[0].running);
  table.setExecuted(&a, -1);
  EXPECT_FALSE(table.tasks()[0].running);
  EXPECT_FALSE(table.tasks()[1].running);
  EXPECT_TRUE(table.tasks()[2].running);

  clock.now = 1200;
  table.changeInterval(40, &a, -1);
  EXPECT_EQ(40, table.tasks()[0].interval);
  EXPECT_EQ(1240, table.tasks()[1].due);
  EXPECT_EQ(1000, table.tasks()[2].interval);
  EXPECT_EQ(40, table.tickPeriod());

  table.remove(&a, -1);
  ASSERT_EQ(1u, table.tasks().size());
  EXPECT_EQ(&b, table.tasks()[0].handler);
}

TEST_F(TaskTableTest, ReportingATaskThatDoesNotExistChangesNothing) {
  RecordingHandler a(table, clock, RecordingHandler::Report::Never);
  RecordingHandler b(table, clock);
  table.add(1000, &a, 1, -1);
  tickUntil(1000);
  table.setExecuted(&b, 1);
  table.setExecuted(&a, 2);
  EXPECT_TRUE(table.tasks()[0].running);
}

TEST_F(TaskTableTest, LimitedRunsExpireAndTakeTheHandlersOtherTasksAlong) {
  RecordingHandler limited(table, clock);
  RecordingHandler bystander(table, clock);
  table.add(1000, &limited, 1, 3);
  table.add(5000, &limited, 2, -1);
  table.add(1000, &bystander, 1, -1);

  tickUntil(2000);
  EXPECT_EQ(2u, limited.runs.size());
  EXPECT_EQ(1, table.tasks()[0].runs);
  EXPECT_TRUE(table.expiredHandlers().empty());

  // The third run expires the task at the end of its tick, with the handler's task 2.
  clock.now = 3000;
  table.runDue();
  EXPECT_EQ(0, table.tasks()[0].runs);
  ASSERT_EQ(std::vector<TaskHandler*>{&limited}, table.expiredHandlers());
  for (TaskHandler* h : table.expiredHandlers()) table.remove(h, -1);
  EXPECT_FALSE(table.isRegistered(&limited, -1));
  EXPECT_TRUE(table.isRegistered(&bystander, 1));
  EXPECT_EQ((std::vector<std::int64_t>{1000, 2000, 3000}), limited.runs);
}

TEST_F(TaskTableTest, ATaskWithNoRunsExpiresAtTheFirstTickAndRunsOnlyIfDue) {
  RecordingHandler zero(table, clock);
  RecordingHandler ticker(table, clock);
  table.add(1000, &zero, 1, 0);
  table.add(500, &ticker, 1, -1);
  tickUntil(500);
  EXPECT_TRUE(zero.runs.empty());
  EXPECT_FALSE(table.isRegistered(&zero, -1));

  // Due already at the first tick: it runs once, then goes.
  TaskTable t(clock);
  RecordingHandler dueZero(t, clock);
  clock.now = 0;
  t.add(500, &dueZero, 1, 0);
  clock.now = 500;
  t.runDue();
  EXPECT_EQ(1u, dueZero.runs.size());
  EXPECT_EQ(std::vector<TaskHandler*>{&dueZero}, t.expiredHandlers());
}

TEST_F(TaskTableTest, ReTimingCountsTheNewIntervalFromNow) {
  RecordingHandler handler(table, clock);
  table.add(1000, &handler, -1, -1);
  tickUntil(1000);
  clock.now = 1300;
  EXPECT_TRUE(table.changeInterval(40, &handler, -1));
  EXPECT_EQ(1340, table.tasks()[0].due);
  EXPECT_EQ(40, table.tickPeriod());
  // A re-timing that matches nothing is accepted and changes no task.
  RecordingHandler other(table, clock);
  EXPECT_TRUE(table.changeInterval(200, &other, 1));
  EXPECT_EQ(40, table.tasks()[0].interval);
}

}  // namespace
