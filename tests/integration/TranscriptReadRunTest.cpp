// Transcripts named on the command line that cannot be read whole: a read that fails
// partway (through a preloaded shim, as on a failing USB stick) and a file far larger than
// any transcript. The real program tells the reason over its window and takes nothing of
// the file: it does not become the project, so typing and Ctrl+S afterwards leave it
// byte for byte as it was. Keys are real X key events.
#include "ProgramRun.h"
#include "XKeyboard.h"

#include "editor/TextPanel.h"

#include "support/PrivateDisplay.h"
#include "support/TempHome.h"
#include "support/TestPaths.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace fs = std::filesystem;
using zt::test::pollUntil;
using zt::test::ProgramRun;
using zt::test::WindowInfo;

namespace {

// The process's largest resident size so far, in kB (VmHWM); -1 when it is gone.
long peakResidentKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

// Well over one read of the program (64 KiB), so that the second read comes mid-file.
std::string rtfTranscript() {
  std::string rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Liberation Serif;}}\\f0\\fs24 ";
  for (int i = 0; i < 3000; ++i)
    rtf += "{\\b Anna:} paragraph " + std::to_string(i) + " of the interview #00:00:0" +
           std::to_string(i % 10) + "-0#\\par\n";
  return rtf + "}";
}
std::string textTranscript() {
  std::string text;
  for (int i = 0; i < 6000; ++i)
    text += "Anna: line " + std::to_string(i) + " of the interview #00:00:01-0#\n";
  return text;
}

class TranscriptReadRun : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(zt::test::startWindowManager());
    zt::test::writeQuietSettings(zt::test::preferenceDir(), "AUTOSAVE=0\n");  // no autosave
  }

  // The first dialog over the main window, once it is mapped (an id of 0 when none comes).
  WindowInfo waitForDialog(ProgramRun& run) {
    WindowInfo dialog;
    pollUntil([&] {
      for (const WindowInfo& w : run.windows())
        if (w.transient) dialog = w;
      return dialog.id != 0 || !run.running();
    });
    return dialog;
  }
  // Closes the dialog with a real key once it holds the keyboard.
  void answer(ProgramRun& run, const WindowInfo& dialog, const std::string& key) {
    ASSERT_TRUE(pollUntil([&] { return run.hasInputFocus(dialog.id); })) << dialog.title;
    keys.press(key);
    ASSERT_TRUE(pollUntil([&] {
      for (const WindowInfo& w : run.windows())
        if (w.id == dialog.id) return false;
      return true;
    })) << dialog.title;
  }
  unsigned long mainWindow(ProgramRun& run) {
    for (const WindowInfo& w : run.waitForWindow("Zettora"))
      if (!w.transient) return w.id;
    return 0;
  }

  zt::test::XKeyboard keys;
  fs::path dir = zt::test::scratchDir("transcript-reads");
};

struct FailingRead {
  const char* name;
  const char* file;
  std::string (*content)();
};
void PrintTo(const FailingRead& c, std::ostream* out) { *out << c.name; }

class EachFormat : public TranscriptReadRun, public ::testing::WithParamInterface<FailingRead> {};
}  // namespace

TEST_P(EachFormat, AReadFailingPartwayIsReportedAndTheFileStaysAsItWasThroughASave) {
  const fs::path transcript = dir / GetParam().file;
  const std::string original = GetParam().content();
  zt::test::writeFileBytes(transcript, original);
  ProgramRun run({"-T", transcript.string()},
                 {{"LD_PRELOAD", ZT_READ_FAULT_SHIM},
                  {"ZT_READ_FAULT_PATH", transcript.string()},
                  {"ZT_READ_FAULT_FAIL_AT", "2"}});

  const WindowInfo notice = waitForDialog(run);
  ASSERT_NE(notice.id, 0u) << "no notice; " << run.standardError();
  EXPECT_EQ(notice.title.rfind("Reading this file failed (Input/output error).", 0), 0u)
      << notice.title;
  EXPECT_NE(notice.title.find(transcript.string()), std::string::npos) << notice.title;
  answer(run, notice, "Return");
  ASSERT_FALSE(HasFatalFailure());

  const unsigned long main = mainWindow(run);
  ASSERT_NE(main, 0u);
  ASSERT_TRUE(run.activate(main));
  keys.type("typed after the notice");
  keys.press("s", {"ctrl"});
  // No project: the save asks for a name, and is not given one.
  const WindowInfo saveDialog = waitForDialog(run);
  ASSERT_NE(saveDialog.id, 0u) << "Ctrl+S saved without asking for a name";
  EXPECT_EQ(saveDialog.title, "Enter file name");
  answer(run, saveDialog, "Escape");
  EXPECT_EQ(zt::test::readFileBytes(transcript), original);
  run.killNow();
}

INSTANTIATE_TEST_SUITE_P(Formats, EachFormat,
                         ::testing::Values(FailingRead{"Rtf", "interview.rtf", rtfTranscript},
                                           FailingRead{"Text", "interview.txt", textTranscript}),
                         [](const ::testing::TestParamInfo<FailingRead>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(TranscriptReadRun, AHundredMegabyteFileIsRefusedAtOnceNamingTheLimit) {
  const fs::path huge = dir / "huge.txt";
  zt::test::writeFileBytes(huge, "");
  fs::resize_file(huge, 100u << 20);  // sparse: made at once, takes no disk
  ProgramRun run({"-T", huge.string()});

  const WindowInfo notice = waitForDialog(run);
  ASSERT_NE(notice.id, 0u) << "no notice; " << run.standardError();
  const std::string refusal = "This file is too large for a transcript: files of this kind open up to " +
                              std::to_string(TextPanel::MAX_OTHER_FILE_MB) + " MB.";
  EXPECT_EQ(notice.title.rfind(refusal, 0), 0u) << notice.title;
  EXPECT_NE(notice.title.find(huge.string()), std::string::npos) << notice.title;
  const long peakKb = peakResidentKb(run.processId());
  EXPECT_GT(peakKb, 0);
  EXPECT_LT(peakKb, 1024 * 1024) << "peak resident memory in kB";

  answer(run, notice, "Return");
  ASSERT_FALSE(HasFatalFailure());
  run.requestClose(mainWindow(run));
  EXPECT_EQ(run.wait(), 0);
}
