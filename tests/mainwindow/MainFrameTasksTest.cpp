// The periodic work the main window owns: the working-time measurement for as long as the
// window lives, the foot-switch search once start-up asks for it, the paragraph times.
#include "MainFrameFixture.h"

#include "core/InputLock.h"
#include "core/TaskScheduler.h"
#include "editor/TextPanel.h"
#include "input/FootCtrl.h"
#include "mainwindow/MainFrame.h"
#include "timemodel/ParTimeManager.h"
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

class ParTimeRefresh : public zt::test::MainFrameTest {};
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

// While the user types, the paragraph times are computed again from the transcript's text.
TEST_F(ParTimeRefresh, TypingLeadsToParagraphTimesOfTheWholeText) {
  build();
  MainFrame::textPanel->SetValue("Anna: one two three\nBob: four five");
  MainFrame::textPanel->setParTimeRecalc(true);
  wxCommandEvent refresh(PARTIME_REFRESH_EVENT, 0);
  frame->GetEventHandler()->ProcessEvent(refresh);
  ParTimeManager::getInstance()->waitForWorkers();
  const auto times = ParTimeManager::getInstance()->getParTimes();
  ASSERT_EQ(times.size(), 2u);
  EXPECT_EQ(times[0].paragraph, 1);
  EXPECT_EQ(times[1].paragraph, 2);
  EXPECT_LT(times[0].startMs, times[1].startMs);
  EXPECT_FALSE(MainFrame::textPanel->isParTimeRecalcRequired());
}

// A refresh that meets a command's work on the text (which holds the input lock while it
// lets the windows paint) reads the text once the command is done, and takes in the
// edits made meanwhile.
TEST_F(ParTimeRefresh, AReadHeldByACommandTakesTheTextAsTheCommandLeftIt) {
  build();
  MainFrame::textPanel->SetValue("Anna: one\nBob: two\nAnna: three\nBob: four");
  MainFrame::textPanel->setParTimeRecalc(true);
  {
    const InputLock command(nullptr);
    wxCommandEvent refresh(PARTIME_REFRESH_EVENT, 0);
    frame->GetEventHandler()->ProcessEvent(refresh);
    // The timers and paints of the command's own steps read nothing.
    zt::test::pumpEvents(200);
    ParTimeManager::getInstance()->waitForWorkers();
    EXPECT_NE(ParTimeManager::getInstance()->getParTimes().size(), 4u);
    MainFrame::textPanel->SetValue("Anna: one\nBob: two\nCarl: three");
    MainFrame::textPanel->setParTimeRecalc(true);
  }
  ASSERT_TRUE(zt::test::waitUntil([] {
    ParTimeManager::getInstance()->waitForWorkers();
    return ParTimeManager::getInstance()->getParTimes().size() == 3;
  }));
  EXPECT_FALSE(MainFrame::textPanel->isParTimeRecalcRequired());
}
