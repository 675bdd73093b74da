// The rules of the task scheduler without its timer: the task list, the tick period
// found from the intervals, due times, runs, "never overlaps itself until reported" and
// expiry. TaskScheduler wraps one in a toolkit timer and its locks; tests drive one
// directly with a clock they move by hand.
#pragma once
#include "core/Clock.h"

#include <cstdint>
#include <vector>

class TaskHandler;

class TaskTable {
 public:
  struct Task {
    long interval = 0;       // ms between two runs; above 0 for a task in the list
    std::int64_t due = 0;    // clock time (ms) at which the task is next due
    int runs = -1;           // negative: unlimited; positive: runs left; 0: expired
    TaskHandler* handler = nullptr;  // not owned
    int id = -1;             // the handler's id; the same id may exist under others
    bool running = false;    // started and not yet reported

    Task() = default;
    Task(long interval, TaskHandler* handler, int id, int runs, std::int64_t due);

    // The matching rule of every operation: same handler, and a negative id or the
    // task's own id. So a negative id stands for every task of the handler.
    bool identify(const TaskHandler* handler, int id) const;
  };

  explicit TaskTable(const Clock& clock);

  // Appends a task due one interval from now. No check for an existing task with the
  // same handler and id. Returns false (and changes nothing) for an interval <= 0.
  bool add(long interval, TaskHandler* handler, int id, int runs);

  // Removes every matching task; the others keep their order.
  void remove(const TaskHandler* handler, int id);

  // Gives every matching task the new interval, due one new interval from now.
  // Returns false (and changes nothing) for an interval <= 0.
  bool changeInterval(long interval, const TaskHandler* handler, int id);

  bool isRegistered(const TaskHandler* handler, int id) const;

  // Clears the running flag of every matching task.
  void setExecuted(const TaskHandler* handler, int id);

  // The one tick period for all tasks, from a divisor search over the intervals in list
  // order; 0 when the list is empty. It need not divide every interval: a task then runs
  // at the first tick at or after its due time.
  long tickPeriod() const;

  // One tick: every task that is due gets its next due time (now + interval, also when
  // its run is skipped) and, unless it is still running, is started with onTask; a
  // positive run count goes down by one after the call. Handlers may report, but must
  // not change the list, from inside onTask.
  void runDue();

  // Handlers of expired tasks (run count 0), from the last task to the first. The
  // scheduler removes all tasks of each after the tick.
  std::vector<TaskHandler*> expiredHandlers() const;

  const std::vector<Task>& tasks() const { return tasks_; }

 private:
  const Clock& clock_;
  std::vector<Task> tasks_;
};
