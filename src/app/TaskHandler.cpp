/*
 * Hands the id and this handler to the shared TaskScheduler.
 */
#include "app/TaskHandler.h"

#include "app/TaskScheduler.h"

void TaskHandler::reportExecution(int id) {
  TaskScheduler::getShPtr()->setTaskExecuted(this, id);
}
