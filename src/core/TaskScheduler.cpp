#include "core/TaskScheduler.h"

#include "core/NullDeleter.h"

#include <climits>

wxMutex TaskScheduler::tasksMutex;
wxMutex TaskScheduler::taskAccessMutex;

TaskScheduler* TaskScheduler::getInstance() {
  static TaskScheduler scheduler(Clock::steady());
  return &scheduler;
}

std::shared_ptr<TaskScheduler> TaskScheduler::getShPtr() {
  static const std::shared_ptr<TaskScheduler> ptr(getInstance(), NullDeleter());
  return ptr;
}

// wxTimer's default constructor makes the timer its own owner, so it calls Notify.
TaskScheduler::TaskScheduler(const Clock& clock) : table_(clock) {}

TaskScheduler::~TaskScheduler() { Stop(); }

void TaskScheduler::addTask(long interval, TaskHandler* handler, int id, int runs) {
  if (interval <= 0) return;
  wxMutexLocker tasksLock(tasksMutex);
  wxMutexLocker accessLock(taskAccessMutex);
  Stop();
  table_.add(interval, handler, id, runs);
  restart();
}

void TaskScheduler::removeTask(TaskHandler* handler, int id) {
  wxMutexLocker tasksLock(tasksMutex);
  wxMutexLocker accessLock(taskAccessMutex);
  Stop();
  table_.remove(handler, id);
  restart();
}

void TaskScheduler::changeInterval(long interval, TaskHandler* handler, int id) {
  if (interval <= 0) return;
  wxMutexLocker tasksLock(tasksMutex);
  Stop();
  table_.changeInterval(interval, handler, id);
  restart();
}

bool TaskScheduler::isTaskRegistered(TaskHandler* handler, int id) {
  wxMutexLocker tasksLock(tasksMutex);
  return table_.isRegistered(handler, id);
}

void TaskScheduler::setTaskExecuted(TaskHandler* handler, int id) {
  wxMutexLocker accessLock(taskAccessMutex);
  table_.setExecuted(handler, id);
}

void TaskScheduler::restart() {
  const long period = table_.tickPeriod();
  if (period > 0)
    // wxTimer counts in int milliseconds; a period beyond that (an interval of weeks)
    // ticks at the largest one it takes and still finds the task by its due time.
    Start(period > INT_MAX ? INT_MAX : static_cast<int>(period), wxTIMER_CONTINUOUS);
  else
    Stop();
}

void TaskScheduler::Notify() {
  std::vector<TaskHandler*> expired;
  {
    wxMutexLocker tasksLock(tasksMutex);
    table_.runDue();
    expired = table_.expiredHandlers();
  }
  // After the lock is released, since removeTask takes it again.
  for (TaskHandler* handler : expired) removeTask(handler, -1);
}

std::vector<TaskScheduler::Task> TaskScheduler::tasks() {
  wxMutexLocker tasksLock(tasksMutex);
  return table_.tasks();
}
