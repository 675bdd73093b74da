// What the real program tells the user when a file cannot be opened or saved: a FIFO named
// as a bare argument, and a save whose last step fails (through a preloaded shim). The
// notice names the cause and the file, and stays over the window until the user closes it,
// where a tip would have faded. Keys are real X key events.
#include "ProgramRun.h"
#include "XKeyboard.h"

#include "controls/ZtAutoToolTip.h"

#include "support/PrivateDisplay.h"
#include "support/TempHome.h"
#include "support/TestPaths.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>

namespace fs = std::filesystem;
using zt::test::pollUntil;
using zt::test::ProgramRun;
using zt::test::WindowInfo;

namespace {

class MessageRun : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(zt::test::startWindowManager());
    zt::test::writeQuietSettings(zt::test::preferenceDir(), "AUTOSAVE=0\n");  // no autosave
  }

  // The first dialog over the main window, once it is mapped (an id of 0 when none comes).
  static WindowInfo waitForDialog(ProgramRun& run) {
    WindowInfo dialog;
    pollUntil([&] {
      for (const WindowInfo& w : run.windows())
        if (w.transient) dialog = w;
      return dialog.id != 0 || !run.running();
    });
    return dialog;
  }
  static bool isOpen(ProgramRun& run, const WindowInfo& dialog) {
    for (const WindowInfo& w : run.windows())
      if (w.id == dialog.id) return true;
    return false;
  }
  // The notice is still there well after a tip shown with it would have faded.
  static void expectItStays(ProgramRun& run, const WindowInfo& notice) {
    const auto shown = std::chrono::steady_clock::now();
    const auto tipLifetime = std::chrono::milliseconds(2 * ZtAutoToolTip::DEFAULT_MS);
    pollUntil([&] {
      return !isOpen(run, notice) || std::chrono::steady_clock::now() - shown > tipLifetime;
    });
    EXPECT_TRUE(isOpen(run, notice)) << "the notice went away by itself";
  }
  // Closes the dialog with a real key once it holds the keyboard.
  void dismiss(ProgramRun& run, const WindowInfo& dialog) {
    ASSERT_TRUE(pollUntil([&] { return run.hasInputFocus(dialog.id); })) << dialog.title;
    keys.press("Return");
    ASSERT_TRUE(pollUntil([&] { return !isOpen(run, dialog); })) << dialog.title;
  }
  unsigned long mainWindow(ProgramRun& run) {
    for (const WindowInfo& w : run.waitForWindow("Zettora"))
      if (!w.transient) return w.id;
    return 0;
  }

  zt::test::XKeyboard keys;
  fs::path dir = zt::test::scratchDir("message-runs");
};

}  // namespace

TEST_F(MessageRun, AFifoNamedAsABareArgumentIsReportedAsNoRegularFileWithItsPath) {
  const fs::path fifo = dir / "interview.txt";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0) << std::strerror(errno);
  // Relative to the folder the program starts in: the notice names the whole path.
  ProgramRun run({"interview.txt"}, {}, zt::test::FirstStartLanguage::Stored, dir.string());

  const WindowInfo notice = waitForDialog(run);
  ASSERT_NE(notice.id, 0u) << "no notice; " << run.standardError();
  EXPECT_EQ(notice.title,
            "This is not a regular file (but a pipe or a device, for example), so it cannot be "
            "opened as a transcript or media file.\n" +
                fifo.string());
  expectItStays(run, notice);
  dismiss(run, notice);
  ASSERT_FALSE(HasFatalFailure());
  run.requestClose(mainWindow(run));
  EXPECT_EQ(run.wait(), 0);
}

TEST_F(MessageRun, AFailedSaveIsShownWithTheSystemsErrorUntilDismissed) {
  const fs::path transcript = dir / "interview.txt";
  const std::string original = "Anna: the first words #00:00:01-0#";
  zt::test::writeFileBytes(transcript, original);
  ProgramRun run({"-T", transcript.string()},
                 {{"LD_PRELOAD", ZT_RENAME_FAULT_SHIM},
                  {"ZT_RENAME_FAULT_TARGET", transcript.string()},
                  {"ZT_RENAME_FAULT_ERRNO", std::to_string(ENOSPC)}});

  const unsigned long main = mainWindow(run);
  ASSERT_NE(main, 0u) << run.standardError();
  ASSERT_TRUE(pollUntil([&] { return run.startedUp(); }));
  ASSERT_TRUE(run.activate(main));
  keys.type(" more");
  keys.press("s", {"ctrl"});

  const WindowInfo notice = waitForDialog(run);
  ASSERT_NE(notice.id, 0u) << "no notice; " << run.standardError();
  EXPECT_EQ(notice.title,
            "The transcript could not be saved (No space left on device). The file was left as "
            "it was; your changes are still open here, unsaved.\n" +
                transcript.string());
  expectItStays(run, notice);
  dismiss(run, notice);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(zt::test::readFileBytes(transcript), original);
  run.killNow();
}
