// The process-wide task scheduler: a toolkit timer that runs the program's periodic work
// (autosave, paragraph-time refresh, working-time measurement, foot-switch polling, the
// replay workaround) on the user-interface thread. Its rules live in TaskTable; this
// class adds the timer, the two locks and the singleton. Every call comes from the
// user-interface thread.
//
// Lock order: tasksMutex, then taskAccessMutex; no operation takes them the other way.
// The tick holds tasksMutex while it calls TaskHandler::onTask, so a handler may report
// its run from there (setTaskExecuted takes only taskAccessMutex) but must not add,
// remove, re-time or query tasks from there. Both locks are non-recursive.
#pragma once
#include "core/Clock.h"
#include "core/TaskHandler.h"
#include "core/TaskTable.h"

#include <memory>
#include <wx/thread.h>
#include <wx/timer.h>

class TaskScheduler : public wxTimer {
 public:
  using Task = TaskTable::Task;

  // The one scheduler of the process, built on first use (empty list, timer stopped)
  // on the monotonic clock, and destroyed at exit.
  static TaskScheduler* getInstance();
  // The same object behind a shared pointer that never deletes it.
  static std::shared_ptr<TaskScheduler> getShPtr();

  // Tests build schedulers of their own on a clock they control.
  explicit TaskScheduler(const Clock& clock);
  ~TaskScheduler() override;

  // Ignored for an interval <= 0. runs: negative = unlimited, otherwise the number of
  // runs after which the task, and every other task of its handler, is removed.
  void addTask(long interval, TaskHandler* handler, int id, int runs);
  // A negative id removes every task of the handler.
  void removeTask(TaskHandler* handler, int id);
  // Ignored for an interval <= 0; otherwise re-times the matching tasks and restarts
  // the timer (also when nothing matched).
  void changeInterval(long interval, TaskHandler* handler, int id);
  bool isTaskRegistered(TaskHandler* handler, int id);
  // Clears the running flag of the matching tasks; see TaskHandler::reportExecution.
  void setTaskExecuted(TaskHandler* handler, int id);

  // Finds the tick period of the current list and starts the timer with it, or stops
  // the timer when the list is empty. Takes no lock.
  void restart();

  // The tick.
  void Notify() override;

  // A copy of the current list (for tests and diagnostics).
  std::vector<Task> tasks();

  static wxMutex tasksMutex;       // the list: structure, intervals, due times, runs
  static wxMutex taskAccessMutex;  // the running flags against structural changes

 private:
  TaskTable table_;
};
