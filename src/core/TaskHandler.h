// Interface of everything that runs periodic work through the task scheduler (the main
// window, the media window, the foot-switch controller, the working-time measurement).
// A handler derives from it beside its other bases and removes its own tasks before it
// is destroyed: the scheduler keeps plain pointers and is never told of a handler's end.
#pragma once

class TaskHandler {
 public:
  // One run of the task registered under this id. Called on the user-interface thread
  // from the scheduler's tick, which holds the task-list lock: report from here if the
  // work is done, but never add, remove or re-time tasks from here (post an event to
  // yourself and do it, and the report, when that event is handled).
  virtual void onTask(int id) = 0;

  // Says that the run of the task with this id is over, so the scheduler may start it
  // again at its next due time. A negative id reports every task of this handler.
  void reportExecution(int id);

 protected:
  // Not virtual: handlers are never deleted through this interface.
  ~TaskHandler() = default;
};
