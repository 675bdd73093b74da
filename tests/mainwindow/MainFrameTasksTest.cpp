// The periodic work the main window owns: the working-time measurement for as long as the
// window lives, the foot-switch search once start-up asks for it.
#include "core/TaskScheduler.h"
#include "input/FootCtrl.h"
#include "mainwindow/MainFrame.h"
#include "timemodel/ZtStatComputer.h"

#include <gtest/gtest.h>

namespace {
bool registered(TaskHandler* handler) {
  return TaskScheduler::getInstance()->isTaskRegistered(handler, -1);
}

bool footSwitchTaskRegistered() {
  for (const auto& task : TaskScheduler::getInstance()->tasks())
    if (dynamic_cast<FootCtrl*>(task.handler)) return true;
  return false;
}
}  // namespace

TEST(MainFrameTasks, MeasurementRunsWhileTheWindowLivesAndFootSwitchOnRequest) {
  TaskHandler* measurement = ZtStatComputer::getShPtr().get();
  ASSERT_FALSE(registered(measurement));

  auto* frame = new MainFrame(wxDefaultPosition, wxSize(400, 300));
  EXPECT_TRUE(registered(measurement));
  EXPECT_FALSE(footSwitchTaskRegistered());

  frame->addFootswitchTask();
  EXPECT_TRUE(footSwitchTaskRegistered());

  delete frame;
  EXPECT_FALSE(registered(measurement));
  EXPECT_FALSE(footSwitchTaskRegistered());
}
