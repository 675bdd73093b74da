/*
 * Passes this handler's address and the id to the shared scheduler.
 */
#include "core/TaskHandler.h"

#include "core/TaskScheduler.h"

void TaskHandler::reportExecution(int id) {
  TaskScheduler::getShPtr()->setTaskExecuted(this, id);
}
