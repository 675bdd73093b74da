// The start-up call with the real main window: the question over the main window, the
// recovery recorded in this instance's lock file, and the notice for an unusable folder.
#include "RecoveryFakes.h"
#include "core/AppGlobals.h"
#include "core/CrashGuard.h"
#include "app/CrashRecovery.h"
#include "core/PreferenceKeys.h"
#include "core/PreferenceManager.h"
#include "mainwindow/MainFrame.h"
#include "support/GuiTestHelpers.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

namespace fs = std::filesystem;
using zt::test::readFileBytes;
using zt::test::scratchDir;
using zt::test::writeFileBytes;

namespace {

class InitCrashGuardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    prefs = std::make_unique<PreferenceManager>(wxFileName());
    texts = std::make_unique<PreferenceManager>(wxFileName());
    texts->ChangePref("LOAD_LAST_PROJECT", "Open the last edited file?");
    texts->ChangePref("ERROR_AUTOSAVE_INVALID", "The backup folder is unusable.");
    mainPrefs = prefs.get();
    languagePrefs = texts.get();
    frame = new MainFrame(wxDefaultPosition, wxSize(600, 400));
  }
  void TearDown() override {
    // The window goes while the settings it reads still exist.
    frame->Destroy();
    zt::test::pumpEvents(50);
    mainPrefs = nullptr;
    languagePrefs = nullptr;
  }

  std::unique_ptr<PreferenceManager> prefs, texts;
  FakeQuestions questions;
  FakeProcessList processes{{static_cast<int>(::getpid())}};
  MainFrame* frame = nullptr;
  fs::path dir = scratchDir("autosave");
};

TEST_F(InitCrashGuardTest, YesReopensTheProjectAndRecordsItAsThisInstancesWork) {
  const fs::path copy = dir / "copy.rtf";
  writeFileBytes(copy, "{\\rtf1 recovered text}");
  writeFileBytes(dir / "2147483000.lock",
                 "DIRTY_STATE=DIRTY\nLAST_PROJECT=/home/u/p.rtf\nLAST_SAVE=" + copy.string() +
                     "\nMEDIA_POS=61000\n");
  prefs->ChangePref(AUTOSAVE_DIR, wxString::FromUTF8(dir.string()));
  questions.answer = MESSAGE_ID_YES;

  initCrashGuard(frame, false);

  EXPECT_EQ(std::vector<std::string>{"Open the last edited file?"}, questions.questions);
  ASSERT_FALSE(questions.parents.empty());
  EXPECT_EQ(frame, questions.parents[0]);
  EXPECT_EQ(dir, CrashGuard::getInstance()->getLockDirectory());
  EXPECT_FALSE(fs::exists(dir / "2147483000.lock"));
  EXPECT_EQ("DIRTY_STATE=DIRTY\nLAST_PROJECT=/home/u/p.rtf\nLAST_SAVE=" + copy.string() +
                "\nMEDIA_FILE=\nMEDIA_POS=61000\nPROJECT_MTIME=\nPROJECT_SIZE=\n",
            readFileBytes(CrashGuard::getInstance()->getLockFile()));
}

TEST_F(InitCrashGuardTest, AnUnusableAutosaveFolderIsNoticedOverTheMainWindow) {
  writeFileBytes(dir / "2147483000.lock", "LAST_SAVE=/a.rtf\n");
  prefs->ChangePref(AUTOSAVE_DIR, wxString::FromUTF8((dir / "missing").string()));

  initCrashGuard(frame, false);

  EXPECT_EQ(std::vector<std::string>{"The backup folder is unusable."}, questions.notices);
  EXPECT_EQ(std::vector<wxWindow*>{frame}, questions.parents);
  EXPECT_TRUE(questions.questions.empty());
  EXPECT_TRUE(fs::exists(dir / "2147483000.lock"));
}

}  // namespace
