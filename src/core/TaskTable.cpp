/*
 * Holds the periodic tasks and decides by the clock which of them run at a tick. runDue() marks a
 * task as running before calling its handler, and the mark blocks further runs until setExecuted()
 * clears it. A run count reaching 0 does not remove the task: expiredHandlers() names its handler
 * and the caller does the removal. Nothing here locks, so callers must serialise access.
 */
#include "core/TaskTable.h"

#include "core/TaskHandler.h"

#include <algorithm>

TaskTable::Task::Task(long interval, TaskHandler* handler, int id, int runs,
                      std::int64_t due)
    : interval(interval), due(due), runs(runs), handler(handler), id(id) {}

bool TaskTable::Task::identify(const TaskHandler* h, int taskId) const {
  return handler == h && (taskId < 0 || taskId == id);
}

TaskTable::TaskTable(const Clock& clock) : clock_(clock) {}

bool TaskTable::add(long interval, TaskHandler* handler, int id, int runs) {
  if (interval <= 0) return false;
  tasks_.emplace_back(interval, handler, id, runs, clock_.nowMillis() + interval);
  return true;
}

void TaskTable::remove(const TaskHandler* handler, int id) {
  tasks_.erase(std::remove_if(tasks_.begin(), tasks_.end(),
                              [&](const Task& t) { return t.identify(handler, id); }),
               tasks_.end());
}

bool TaskTable::changeInterval(long interval, const TaskHandler* handler, int id) {
  if (interval <= 0) return false;
  const std::int64_t now = clock_.nowMillis();
  for (Task& t : tasks_) {
    if (!t.identify(handler, id)) continue;
    t.interval = interval;
    t.due = now + interval;
  }
  return true;
}

bool TaskTable::isRegistered(const TaskHandler* handler, int id) const {
  return std::any_of(tasks_.begin(), tasks_.end(),
                     [&](const Task& t) { return t.identify(handler, id); });
}

void TaskTable::setExecuted(const TaskHandler* handler, int id) {
  for (Task& t : tasks_)
    if (t.identify(handler, id)) t.running = false;
}

long TaskTable::tickPeriod() const {
  if (tasks_.empty()) return 0;
  long g = tasks_.front().interval;
  for (const Task& t : tasks_) {
    const long x = t.interval;
    const long h = std::max(g, x);
    g = std::min(g, x);
    if (g <= 0) return 0;  // cannot happen for tasks added through add/changeInterval
    if (h % g == 0) continue;
    // Largest g/c (c = 2, 3, ...) that divides h; g/g = 1 divides everything.
    for (long c = 2;; ++c) {
      // Integer division: for intervals 7 and 10, 7 / 2 = 3 fails and 7 / 3 = 2 divides 10, so the
      // period is 2 although 2 does not divide 7.
      const long d = g / c;
      if (d <= 1) {
        g = 1;
        break;
      }
      if (h % d == 0) {
        g = d;
        break;
      }
    }
  }
  return g;
}

void TaskTable::runDue() {
  const std::int64_t now = clock_.nowMillis();
  // By position, reading the size anew each step: a handler may report from onTask,
  // and the list must stay bounded even if something misbehaves and shrinks it.
  for (std::size_t i = 0; i < tasks_.size(); ++i) {
    Task& task = tasks_[i];
    if (task.due > now) continue;
    // Counted from now, not from the old due time, so a late tick causes no burst of catch-up
    // runs.
    task.due = now + task.interval;
    if (task.running) continue;
    // Set before the call because onTask may report at once; set afterwards, it would undo that
    // report and block the next run.
    task.running = true;
    TaskHandler* handler = task.handler;
    const int id = task.id;
    handler->onTask(id);
    // Looked up again by index, as the reference may no longer be valid after the call.
    if (i < tasks_.size() && tasks_[i].runs > 0) --tasks_[i].runs;
  }
}

std::vector<TaskHandler*> TaskTable::expiredHandlers() const {
  std::vector<TaskHandler*> result;
  // A handler with two expired tasks is listed twice.
  for (auto it = tasks_.rbegin(); it != tasks_.rend(); ++it)
    if (it->runs == 0) result.push_back(it->handler);
  return result;
}
