// The start-up recovery step: the notice for an unusable folder, the question for the
// newest orphan, the recovery on yes, and the deletion of the orphans in every case.
#include "RecoveryFakes.h"
#include "core/AppGlobals.h"
#include "core/CrashGuard.h"
#include "app/CrashRecovery.h"
#include "core/PreferenceManager.h"
#include "support/LogCapture.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>

namespace fs = std::filesystem;
using zt::test::readFileBytes;
using zt::test::scratchDir;
using zt::test::setModifiedTime;
using zt::test::writeFileBytes;

namespace {

constexpr int kOwnPid = 812;
constexpr int kLivePid = 4242;

class CrashRecoveryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    texts = std::make_unique<PreferenceManager>(wxFileName());
    texts->ChangePref("LOAD_LAST_PROJECT", "Open the last edited file?");
    texts->ChangePref("ERROR_AUTOSAVE_INVALID", "The backup folder is unusable.");
    languagePrefs = texts.get();
  }
  void TearDown() override { languagePrefs = nullptr; }

  void plantLock(int pid, const std::string& text, time_t modified) {
    const fs::path file = dir / (std::to_string(pid) + ".lock");
    writeFileBytes(file, text);
    setModifiedTime(file, modified);
  }

  void run(bool fileOpened, const fs::path& folder) {
    runCrashRecovery(guard, wxString::FromUTF8(folder.string()), fileOpened, parent,
                     [this](LockfileData data) {
                       recovered.push_back(data);
                       // What the main window does: record the project as ours.
                       guard.write("LAST_SAVE", data.lastSave);
                       return recoverSucceeds;
                     });
  }
  void run(bool fileOpened) { run(fileOpened, dir); }

  std::unique_ptr<PreferenceManager> texts;
  FakeQuestions questions;
  FakeProcessList processes{{kOwnPid, kLivePid}};
  fs::path dir = scratchDir("autosave");
  CrashGuard guard{kOwnPid};
  wxWindow* parent = reinterpret_cast<wxWindow*>(0x1);  // only passed on, never used
  std::vector<LockfileData> recovered;
  bool recoverSucceeds = true;
};

TEST_F(CrashRecoveryTest, YesRecoversTheNewestOrphanAndAllOrphansAreDeleted) {
  plantLock(300, "LAST_SAVE=/old.rtf\n", 1600000000);
  plantLock(400,
            "DIRTY_STATE=DIRTY\nLAST_PROJECT=/p.rtf\nLAST_SAVE=/autosave/p.rtf\n"
            "MEDIA_FILE=/m.mp3\nMEDIA_POS=61000\n",
            1700000000);
  plantLock(kLivePid, "LAST_SAVE=/live.rtf\n", 1800000000);
  questions.answer = MESSAGE_ID_YES;

  run(false);

  EXPECT_EQ(std::vector<std::string>{"Open the last edited file?"}, questions.questions);
  EXPECT_TRUE(questions.notices.empty());
  EXPECT_EQ(std::vector<wxWindow*>{parent}, questions.parents);
  ASSERT_EQ(1u, recovered.size());
  EXPECT_EQ("/autosave/p.rtf", recovered[0].lastSave);
  EXPECT_EQ("/p.rtf", recovered[0].lastProject);
  EXPECT_EQ("/m.mp3", recovered[0].mediaFile);
  EXPECT_EQ(61000, recovered[0].mediaPos);
  EXPECT_TRUE(recovered[0].dirty);

  EXPECT_FALSE(fs::exists(dir / "300.lock"));
  EXPECT_FALSE(fs::exists(dir / "400.lock"));
  EXPECT_EQ("LAST_SAVE=/live.rtf\n", readFileBytes(dir / "4242.lock"));
  // The lock file the recovery wrote is this instance's and stays.
  EXPECT_EQ("LAST_SAVE=/autosave/p.rtf\n", readFileBytes(dir / "812.lock"));
}

// A save whose record update failed leaves a record naming an older copy: the project
// no longer has the size and time the record knew.
TEST_F(CrashRecoveryTest, ACopyOlderThanItsSavedTranscriptIsOfferedAsSuchAndOpensWithoutAName) {
  texts->ChangePref("LOAD_LAST_PROJECT_CHANGED_LATER", "Changed later: %s. Open the copy?");
  const fs::path project = dir / "project.rtf";
  writeFileBytes(project, "{\\rtf1 saved later}");
  const std::string lock = "DIRTY_STATE=CLEAN\nLAST_PROJECT=" + project.string() +
                           "\nLAST_SAVE=/autosave/copy.rtf\nMEDIA_FILE=/m.mp3\nMEDIA_POS=7\n"
                           "PROJECT_MTIME=1600000000000000000\nPROJECT_SIZE=9\n";
  for (const int answer : {MESSAGE_ID_NO, MESSAGE_ID_YES}) {
    SCOPED_TRACE(answer);
    plantLock(400, lock, 1700000000);
    questions.questions.clear();
    questions.answer = answer;
    recovered.clear();

    run(false);

    EXPECT_EQ(std::vector<std::string>{"Changed later: " + project.string() + ". Open the copy?"},
              questions.questions);
    EXPECT_FALSE(fs::exists(dir / "400.lock"));
    EXPECT_EQ(readFileBytes(project), "{\\rtf1 saved later}");
  }
  // Yes: the copy as unsaved work without a project, with its medium.
  ASSERT_EQ(1u, recovered.size());
  EXPECT_EQ("/autosave/copy.rtf", recovered[0].lastSave);
  EXPECT_EQ("", recovered[0].lastProject);
  EXPECT_EQ(project.string(), recovered[0].formerProject) << "the name a save proposes";
  EXPECT_FALSE(recovered[0].project.known());
  EXPECT_TRUE(recovered[0].dirty);
  EXPECT_EQ("/m.mp3", recovered[0].mediaFile);

  // The same record while the transcript is what it knew: the usual question and record.
  const SavedFileIdentity now = SavedFileIdentity::of(project);
  plantLock(400,
            "LAST_PROJECT=" + project.string() + "\nLAST_SAVE=/autosave/copy.rtf\nPROJECT_MTIME=" +
                std::to_string(now.mtimeNs) + "\nPROJECT_SIZE=" + std::to_string(now.size) + "\n",
            1700000000);
  recovered.clear();
  questions.questions.clear();
  run(false);
  EXPECT_EQ(std::vector<std::string>{"Open the last edited file?"}, questions.questions);
  ASSERT_EQ(1u, recovered.size());
  EXPECT_EQ(project.string(), recovered[0].lastProject);
  EXPECT_EQ(now, recovered[0].project);
}

TEST_F(CrashRecoveryTest, WorkThatCouldNotBeReopenedIsOfferedAgainAtTheNextStart) {
  plantLock(400, "LAST_PROJECT=/p.rtf\nLAST_SAVE=/autosave/gone.rtf\n", 1700000000);
  questions.answer = MESSAGE_ID_YES;
  recoverSucceeds = false;

  run(false);

  ASSERT_EQ(1u, recovered.size());
  EXPECT_TRUE(fs::exists(dir / "400.lock"));
}

TEST_F(CrashRecoveryTest, NoRecoversNothingAndStillDeletesTheOrphans) {
  plantLock(300, "LAST_SAVE=/old.rtf\n", 1600000000);
  plantLock(kLivePid, "LAST_SAVE=/live.rtf\n", 1800000000);
  writeFileBytes(dir / "backup.rtf", "{\\rtf1 autosave copy}");
  questions.answer = MESSAGE_ID_NO;

  run(false);

  EXPECT_EQ(1u, questions.questions.size());
  EXPECT_TRUE(recovered.empty());
  EXPECT_FALSE(fs::exists(dir / "300.lock"));
  EXPECT_TRUE(fs::exists(dir / "4242.lock"));
  EXPECT_TRUE(fs::exists(dir / "backup.rtf"));
  EXPECT_FALSE(fs::exists(dir / "812.lock"));
  EXPECT_EQ(dir, guard.getLockDirectory());
}

TEST_F(CrashRecoveryTest, AnOrphanWithoutALastSaveIsDeletedWithoutAQuestion) {
  plantLock(300, "LAST_PROJECT=/p.rtf\nMEDIA_POS=5\n", 1600000000);
  plantLock(301, std::string(1, '\0') + "\x01garbage\xff\n=x", 1500000000);
  plantLock(302, "", 1400000000);
  run(false);
  EXPECT_TRUE(questions.questions.empty());
  EXPECT_TRUE(recovered.empty());
  for (const char* name : {"300.lock", "301.lock", "302.lock"})
    EXPECT_FALSE(fs::exists(dir / name)) << name;
}

TEST_F(CrashRecoveryTest, WithoutOrphansNothingIsAsked) {
  plantLock(kLivePid, "LAST_SAVE=/live.rtf\n", 1800000000);
  run(false);
  EXPECT_TRUE(questions.questions.empty());
  EXPECT_TRUE(questions.notices.empty());
  EXPECT_TRUE(fs::exists(dir / "4242.lock"));
}

TEST_F(CrashRecoveryTest, AStartThatOpenedAFileKeepsTheOrphansForTheNextStart) {
  plantLock(300, "LAST_SAVE=/old.rtf\n", 1600000000);
  questions.answer = MESSAGE_ID_YES;
  run(true);
  EXPECT_TRUE(questions.questions.empty());
  EXPECT_TRUE(fs::exists(dir / "300.lock"));
  EXPECT_EQ(dir, guard.getLockDirectory());

  // The next start without files offers it.
  CrashGuard nextStart(kOwnPid + 1);
  FakeProcessList nextProcesses({kOwnPid + 1, kLivePid});
  runCrashRecovery(nextStart, wxString::FromUTF8(dir.string()), false, nullptr,
                   [this](LockfileData data) {
                     recovered.push_back(data);
                     return true;
                   });
  ASSERT_EQ(1u, recovered.size());
  EXPECT_EQ("/old.rtf", recovered[0].lastSave);
  EXPECT_FALSE(fs::exists(dir / "300.lock"));
}

TEST_F(CrashRecoveryTest, AnUnusableFolderIsNoticedAndNothingIsScanned) {
  writeFileBytes(dir / "plain-file", "x");
  for (const fs::path& folder : {dir / "missing", dir / "plain-file", fs::path()}) {
    questions.notices.clear();
    run(false, folder);
    EXPECT_EQ(std::vector<std::string>{"The backup folder is unusable."}, questions.notices)
        << folder;
    EXPECT_TRUE(questions.questions.empty());
    EXPECT_TRUE(guard.getLockDirectory().empty());
  }
  // Also when a file was opened: the notice comes first.
  questions.notices.clear();
  run(true, dir / "missing");
  EXPECT_EQ(1u, questions.notices.size());
}

TEST_F(CrashRecoveryTest, WhenTheRunningInstancesCannotBeListedNothingIsOfferedOrDeleted) {
  plantLock(300, "LAST_SAVE=/old.rtf\n", 1600000000);
  processes.pids = {kLivePid};  // this process missing: the listing failed
  questions.answer = MESSAGE_ID_YES;
  {
    zt::test::LogCapture log;
    run(false);
    wxLog::FlushActive();
    // The user sees nothing, so log.txt says why no recovery was offered.
    bool logged = false;
    for (const std::string& line : log.lines)
      logged |= line.find("could not be listed") != std::string::npos &&
                line.find(dir.string()) != std::string::npos;
    EXPECT_TRUE(logged);
  }
  EXPECT_TRUE(questions.questions.empty());
  EXPECT_TRUE(fs::exists(dir / "300.lock"));

  // A list that holds this process is no reason to log.
  processes.pids = {kOwnPid};
  zt::test::LogCapture log;
  run(false);
  wxLog::FlushActive();
  for (const std::string& line : log.lines)
    EXPECT_EQ(line.find("could not be listed"), std::string::npos) << line;
}

TEST_F(CrashRecoveryTest, ClosingTheQuestionCountsAsNo) {
  plantLock(300, "LAST_SAVE=/old.rtf\n", 1600000000);
  questions.answer = 0;  // neither button
  run(false);
  EXPECT_EQ(1u, questions.questions.size());
  EXPECT_TRUE(recovered.empty());
  EXPECT_FALSE(fs::exists(dir / "300.lock"));
}

}  // namespace
