// The lock file while one transcript replaces another that has its recording open: the
// record that names the new transcript never names the old one's recording, neither while
// the new one's recording is being opened nor when the user declines to open one. A save
// pairs the transcript with what is loaded, as the media associations do.
#include "MainFrameFixture.h"

#include "FakePlayer.h"
#include "core/CrashGuard.h"
#include "core/PreferenceKeys.h"
#include "editor/TextPanel.h"
#include "media/MediaAssoc.h"
#include "media/MediaDlg.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

class TranscriptSwitchRecord : public zt::test::MainFrameTest {
 protected:
  void SetUp() override {
    MainFrameTest::SetUp();
    UserQuestions::install(&questions);
    fs::create_directories(dir / "autosave");
    mainPrefs->ChangePref(AUTOSAVE_DIR, wxString::FromUTF8((dir / "autosave").string()));
    mainPrefs->ChangePref(AUTOSAVE, "0");
    ASSERT_TRUE(CrashGuard::getInstance()->setLockDirectoryWX(
        wxString::FromUTF8((dir / "autosave").string())));
    for (const char* name : {"a.rtf", "b.rtf"})
      zt::test::writeFileBytes(dir / name, std::string("{\\rtf1 ") + name + "}");
    for (const char* name : {"a.mp3", "b.mp3"}) zt::test::writeFileBytes(dir / name, "noise");
    // Every player the window creates sees the lock file as it is at that moment.
    MediaDlg::setPlayerFactory([this](zt::player::MediaEventHandler*, std::uint32_t) {
      atPlayer.push_back(lock());
      return new zt::test::mediawin::FakePlayer;
    });
    build();
    show();
    ASSERT_TRUE(frame->loadTranscript(path("a.rtf")));
    ASSERT_TRUE(frame->loadMedia(path("a.mp3"), 2000));
    atPlayer.clear();
  }
  void TearDown() override {
    MediaDlg::setPlayerFactory(nullptr);
    UserQuestions::install(nullptr);
    MainFrameTest::TearDown();
    CrashGuard::getInstance()->removeLockFile();
  }
  std::string file(const char* name) const { return (dir / name).string(); }
  wxString path(const char* name) const { return wxString::FromUTF8(file(name)); }
  CrashGuard::Entries lock() const {
    CrashGuard::Entries entries = CrashGuard::readMap(CrashGuard::getInstance()->getLockFile());
    return {{"LAST_PROJECT", entries["LAST_PROJECT"]},
            {"MEDIA_FILE", entries["MEDIA_FILE"]},
            {"MEDIA_POS", entries["MEDIA_POS"]}};
  }
  static CrashGuard::Entries record(const std::string& project, const std::string& media,
                                    const std::string& position) {
    return {{"LAST_PROJECT", project}, {"MEDIA_FILE", media}, {"MEDIA_POS", position}};
  }

  fs::path dir = zt::test::scratchDir("switch");
  zt::test::AnsweringQuestions questions;
  std::vector<CrashGuard::Entries> atPlayer;
};

TEST_F(TranscriptSwitchRecord, TheNewTranscriptIsRecordedWithoutTheOldRecordingUntilItsOwnOpens) {
  EXPECT_EQ(lock(), record(file("a.rtf"), file("a.mp3"), "2000"));
  MediaAssoc::getInstance()->addAssoc(path("b.rtf"), path("b.mp3"), 5000);

  ASSERT_TRUE(frame->loadFile(path("b.rtf"), true));

  ASSERT_EQ(atPlayer.size(), 1u);
  EXPECT_EQ(atPlayer[0], record(file("b.rtf"), "", "0")) << "while B's recording opens";
  EXPECT_EQ(lock(), record(file("b.rtf"), file("b.mp3"), "5000"));
}

TEST_F(TranscriptSwitchRecord, ADeclinedRecordingLeavesNoneRecordedUntilASavePairsThem) {
  MediaAssoc::getInstance()->addAssoc(path("b.rtf"), wxString(), 0);  // declined before

  ASSERT_TRUE(frame->loadFile(path("b.rtf"), true));
  EXPECT_TRUE(atPlayer.empty());
  EXPECT_EQ(lock(), record(file("b.rtf"), "", "0"));

  // A's recording still plays; saving B with it loaded links them, and the record follows.
  ASSERT_TRUE(frame->save(false));
  EXPECT_EQ(MediaAssoc::getInstance()->getEntry(path("b.rtf")).media, path("a.mp3"));
  EXPECT_EQ(lock(), record(file("b.rtf"), file("a.mp3"), "2000"));
}

TEST_F(TranscriptSwitchRecord, ATranscriptThatFailsToLoadKeepsTheRecordOfTheOneStillOpen) {
  // Too large for a transcript: refused after the checks that come before the load.
  zt::test::writeFileBytes(dir / "huge.rtf", "");
  fs::resize_file(dir / "huge.rtf", (TextPanel::MAX_RTF_FILE_MB + 1ull) << 20);
  EXPECT_FALSE(frame->loadFile(path("huge.rtf"), true));
  frame->recordProjectState();
  EXPECT_EQ(lock(), record(file("a.rtf"), file("a.mp3"), "2000"));
}

TEST_F(TranscriptSwitchRecord, ARecordingOpenedBesideUnsavedWorkKeepsTheCopyTheRecordNames) {
  MainFrame::textPanel->AppendText("typed after the load");
  MainFrame::textPanel->MarkDirty();
  ASSERT_TRUE(frame->autosave());
  const std::string copy =
      CrashGuard::readMap(CrashGuard::getInstance()->getLockFile())["LAST_SAVE"];
  ASSERT_NE(copy, file("a.rtf"));

  ASSERT_TRUE(frame->loadMedia(path("b.mp3"), 0));

  CrashGuard::Entries entries = CrashGuard::readMap(CrashGuard::getInstance()->getLockFile());
  EXPECT_EQ(entries["LAST_SAVE"], copy) << "a crash now recovers the copy, not the older file";
  EXPECT_EQ(entries["DIRTY_STATE"], "DIRTY");
  EXPECT_EQ(lock(), record(file("a.rtf"), file("b.mp3"), "0"));
}

}  // namespace
