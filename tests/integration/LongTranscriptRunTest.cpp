// A transcript of 48 hours, opened from the command line, takes typed words as soon as it
// is loaded, while the window is still laying out the rest of it, and a SIGTERM then keeps
// them: the work's copies come before that layout, and the next start recovers them into
// the transcript. Real X keys; the transcript is made at run time by the benchmarks'
// generator.
#include "ProgramRun.h"
#include "RunWindows.h"
#include "XKeyboard.h"

#include "core/ChildProcess.h"

#include "support/PrivateDisplay.h"
#include "support/TempHome.h"
#include "support/TestPaths.h"

#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/wait.h>

namespace fs = std::filesystem;
using zt::test::pollUntil;
using zt::test::preferenceDir;
using zt::test::ProgramRun;
using zt::test::dialogOver;
using zt::test::mainWindowOf;
using zt::test::windowGone;
using zt::test::XKeyboard;

namespace {

const char* const TYPED = "Quokkaworte";

// The end of the run's log, which says how far the signal's work got.
std::string logEnd() {
  const std::string log = zt::test::readFileBytes(preferenceDir() / "log.txt");
  return log.substr(log.size() > 2000 ? log.size() - 2000 : 0);
}

fs::path transcriptOfHours(const fs::path& file, int hours) {
  ChildProcess generator;
  EXPECT_TRUE(generator.start(
      {"python3", ZT_TRANSCRIPT_GENERATOR, file.string(), "--hours", std::to_string(hours)}));
  generator.readAll();
  const int status = generator.wait();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  return file;
}

class LongTranscriptRun : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(zt::test::startWindowManager());
    // No periodic autosave within the run: the copies can only come from the signal.
    zt::test::writeQuietSettings(preferenceDir(),
                                 "AUTOSAVE=1\nAUTOSAVE_TIME=30\nWINDOW_HEIGHT=720\n"
                                 "WINDOW_MAXIMIZED=0\nWINDOW_WIDTH=1024\n");
    work = fs::path(zt::test::tempHome()) / "work";
    fs::remove_all(work);
    fs::create_directories(work);
  }

  fs::path work;
  XKeyboard keys;
};

}  // namespace

TEST_F(LongTranscriptRun, AWordTypedRightAfterTheLoadSurvivesASigtermAndIsRecovered) {
  const fs::path project = transcriptOfHours(work / "week.txt", 48);
  ASSERT_GE(fs::file_size(project), 4500000u);
  {
    ProgramRun run({"-T", project.string()});
    const unsigned long main = mainWindowOf(run);
    ASSERT_NE(main, 0u) << run.standardError();
    // The load has ended ("LOAD - END" comes before the last start-up step); the rest of
    // the layout is still to come.
    ASSERT_TRUE(pollUntil([&] { return run.startedUp(); }, 120000)) << run.standardError();
    ASSERT_TRUE(run.activate(main));
    // At the end of the text, which the view has to scroll to, the word, then the save
    // dialog: keys are handled in order, so once it shows, the word is in the editor.
    keys.press("End", {"ctrl"});
    keys.type(std::string(" ") + TYPED);
    keys.press("s", {"ctrl", "shift"});
    unsigned long saveDialog = 0;
    ASSERT_TRUE(pollUntil([&] { return (saveDialog = dialogOver(run)) != 0; }))
        << "the typed keys were not handled";
    keys.press("Escape");
    ASSERT_TRUE(windowGone(run, saveDialog));

    run.sendSignal(SIGTERM);
    // The work and the settings are written before the windows are torn down, which may
    // use up the rest of the signal's time on a loaded machine.
    const int status = run.wait(60000);
    EXPECT_TRUE(status == 0 || status == 128 + SIGTERM) << status << logEnd();
    EXPECT_NE(logEnd().find("TEXTPANEL => AUTOSAVE - END"), std::string::npos) << logEnd();
  }
  bool copied = false;
  for (const auto& entry : fs::directory_iterator(preferenceDir() / "autosave"))
    if (entry.path().extension() == ".txt" &&
        zt::test::readFileBytes(entry.path()).find(TYPED) != std::string::npos)
      copied = true;
  EXPECT_TRUE(copied) << "no autosave copy holds the typed word";

  // The next start offers the work; yes reopens it into the project, Ctrl+S writes it.
  ProgramRun next({});
  const unsigned long main = mainWindowOf(next);
  ASSERT_NE(main, 0u) << next.standardError();
  unsigned long question = 0;
  ASSERT_TRUE(pollUntil([&] {
    question = dialogOver(next);
    return question != 0 && next.hasInputFocus(question);
  }, 60000)) << "no recovery question";
  keys.press("space");
  ASSERT_TRUE(windowGone(next, question));
  ASSERT_TRUE(pollUntil([&] { return next.hasInputFocus(main); }, 60000));
  // Keys pressed while the copy still loads find no transcript to save yet.
  ASSERT_TRUE(pollUntil([&] { return next.startedUp(); }, 120000)) << logEnd();
  keys.press("s", {"ctrl"});
  EXPECT_TRUE(pollUntil([&] {
    return zt::test::readFileBytes(project).find(TYPED) != std::string::npos;
  }, 60000)) << "the recovered word is not in the saved project\n" << logEnd();
  next.killNow();
}
