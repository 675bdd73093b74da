// The main window when the disk is full and when a recovery is interrupted: saves and
// autosaves that cannot be written leave every earlier file and the lock record as they
// were and tell the user, and a recovery never leaves a lock file that names the copy
// as the project.
#include "core/CrashGuard.h"
#include "core/LockfileData.h"
#include "core/SafeFileReplace.h"
#include "media/FakePlayer.h"
#include "mainwindow/MainFrameFixture.h"
#include "support/TestPaths.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const char* const SAVE_FAILED =
    "The transcript could not be saved (%s). The file was left as it was; your changes are "
    "still open here, unsaved.\n";
const char* const AUTOSAVE_FAILED =
    "The automatic backup copy of your transcript could not be written (%s). Your changes are "
    "still open here, unsaved: save them to keep your work.\n";

// The notice for a save or autosave of `path` that failed with the system's error.
wxString failureNotice(const char* text, int error, const wxString& path) {
  wxString notice = wxString::FromUTF8(text);
  notice.Replace("%s", std::strerror(error));
  return notice + path;
}

// Each entry of the folder with its bytes.
std::map<std::string, std::string> folderContent(const fs::path& folder) {
  std::map<std::string, std::string> content;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.is_regular_file())
      content[entry.path().filename().string()] = zt::test::readFileBytes(entry.path());
  return content;
}

class SavingWindow : public zt::test::MainFrameTest {
 protected:
  void SetUp() override {
    MainFrameTest::SetUp();
    UserQuestions::install(&questions);
  }
  void TearDown() override {
    UserQuestions::install(nullptr);
    MainFrameTest::TearDown();
    CrashGuard::getInstance()->removeLockFile();
  }
  // Builds the window with the project and the autosave folder below `folder`.
  void open(const fs::path& folder) {
    dir = folder;
    fs::create_directories(dir / "autosave");
    mainPrefs->ChangePref(AUTOSAVE_DIR, wxString::FromUTF8((dir / "autosave").string()));
    mainPrefs->ChangePref(AUTOSAVE, "0");
    ASSERT_TRUE(
        CrashGuard::getInstance()->setLockDirectoryWX(wxString::FromUTF8((dir / "autosave").string())));
    build();
    show();
  }
  wxString path(const char* name) const { return wxString::FromUTF8((dir / name).string()); }
  void type(const wxString& text) {
    MainFrame::textPanel->SetInsertionPointEnd();
    MainFrame::textPanel->WriteText(text);
  }
  CrashGuard::Entries lock() const {
    return CrashGuard::readMap(CrashGuard::getInstance()->getLockFile());
  }

  fs::path dir;
  zt::test::AnsweringQuestions questions;
};

// --- A full disk --------------------------------------------------------------------

// Makes writing fail as a full disk does, and lifts it again.
struct DiskFiller {
  const char* name;
  // Prepares the folder (before anything is written into it); false with `why` when this
  // way is not available here.
  bool (*prepare)(const fs::path& folder, std::string& why);
  void (*fill)(const fs::path& folder);
  void (*release)(const fs::path& folder);
};

// A tmpfs of its own, filled up to the last block (needs the right to mount: root).
bool mountSmallTmpfs(const fs::path& folder, std::string& why) {
  fs::create_directories(folder);
  if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=256k,mode=0700") != 0) {
    why = std::string("cannot mount a tmpfs here: ") + std::strerror(errno);
    return false;
  }
  return true;
}
void fillTmpfs(const fs::path& folder) {
  std::ofstream filler(folder / "filler", std::ios::binary);
  const std::string block(4096, 'x');
  while (filler.write(block.data(), block.size()) && filler.flush()) {
  }
}
void emptyTmpfs(const fs::path& folder) { fs::remove(folder / "filler"); }

// The process may not write past 4 KiB into any file (SIGXFSZ ignored, so the write
// fails with EFBIG as it does with ENOSPC on a full disk).
rlimit savedLimit;
bool noPreparation(const fs::path& folder, std::string&) {
  fs::create_directories(folder);
  return true;
}
void limitFileSize(const fs::path&) {
  std::signal(SIGXFSZ, SIG_IGN);
  ::getrlimit(RLIMIT_FSIZE, &savedLimit);
  rlimit limit = savedLimit;
  limit.rlim_cur = 4096;
  ::setrlimit(RLIMIT_FSIZE, &limit);
}
void liftFileSizeLimit(const fs::path&) {
  ::setrlimit(RLIMIT_FSIZE, &savedLimit);
  std::signal(SIGXFSZ, SIG_DFL);
}

void PrintTo(const DiskFiller& filler, std::ostream* out) { *out << filler.name; }

const DiskFiller FILLERS[] = {{"SmallTmpfs", mountSmallTmpfs, fillTmpfs, emptyTmpfs},
                              {"FileSizeLimit", noPreparation, limitFileSize, liftFileSizeLimit}};

class FullDisk : public SavingWindow, public ::testing::WithParamInterface<DiskFiller> {
 protected:
  void TearDown() override {
    if (filled) GetParam().release(folder);
    SavingWindow::TearDown();
    if (prepared && GetParam().prepare == mountSmallTmpfs) ::umount2(folder.c_str(), MNT_DETACH);
  }
  fs::path folder = zt::test::scratchDir(std::string("full-disk-") + GetParam().name);
  bool prepared = false;
  bool filled = false;
};

TEST_P(FullDisk, SavesAndAutosavesKeepTheEarlierFilesAndTellTheUser) {
  std::string why;
  if (!GetParam().prepare(folder, why)) GTEST_SKIP() << why;
  prepared = true;
  open(folder);

  // The work as it stands on disk before the disk is full: a saved project and a copy.
  type("First version of the transcript.");
  ASSERT_TRUE(frame->saveTranscript(path("project.rtf"), nullptr));
  type(" Second version.");
  ASSERT_TRUE(frame->autosave());
  const auto projectBefore = folderContent(dir);
  const auto autosaveBefore = folderContent(dir / "autosave");
  const CrashGuard::Entries lockBefore = lock();
  ASSERT_EQ(autosaveBefore.size(), 3u) << "two copies and the lock file";

  GetParam().fill(folder);
  filled = true;
  const auto filledBefore = folderContent(dir);
  type(" " + wxString('w', 12000));

  // Each failure is told, with its cause and the file, until the user closes the notice.
  const int error = GetParam().prepare == mountSmallTmpfs ? ENOSPC : EFBIG;
  EXPECT_FALSE(frame->save(false));
  ASSERT_EQ(questions.notices.size(), 1u);
  EXPECT_EQ(questions.notices[0], failureNotice(SAVE_FAILED, error, path("project.rtf")));
  EXPECT_TRUE(frame->isDirty());

  questions.notices.clear();
  EXPECT_FALSE(frame->autosave(true));
  ASSERT_EQ(questions.notices.size(), 1u);
  EXPECT_TRUE(questions.notices[0].StartsWith(failureNotice(AUTOSAVE_FAILED, error, path("autosave/"))))
      << questions.notices[0];
  EXPECT_TRUE(frame->isDirty());
  questions.notices.clear();

  // Closing: the save the user asks for fails, so the window stays with the work.
  questions.answer = MESSAGE_ID_YES;
  frame->Close();
  zt::test::pumpEvents(30);
  ASSERT_TRUE(frame);
  EXPECT_EQ(questions.questions.size(), 1u);
  EXPECT_EQ(questions.notices.size(), 1u);
  EXPECT_TRUE(frame->isDirty());

  // Nothing earlier was touched, and no temporary file was left behind.
  EXPECT_EQ(folderContent(dir), filledBefore);
  for (const auto& [name, bytes] : projectBefore)
    EXPECT_EQ(folderContent(dir)[name], bytes) << name;
  EXPECT_EQ(folderContent(dir / "autosave"), autosaveBefore);
  EXPECT_EQ(lock(), lockBefore);
  EXPECT_EQ(lockBefore.at("LAST_PROJECT"), (dir / "project.rtf").string());

  // With room again, the next autosave and save go through.
  GetParam().release(folder);
  filled = false;
  EXPECT_TRUE(frame->autosave());
  EXPECT_TRUE(frame->save(false));
  EXPECT_FALSE(frame->isDirty());
  EXPECT_GT(fs::file_size(dir / "project.rtf"), 12000u);
  for (const auto& entry : fs::directory_iterator(dir / "autosave"))
    EXPECT_EQ(saveTemporaryPid(entry.path().filename().string()), 0) << entry.path();
}

INSTANTIATE_TEST_SUITE_P(Ways, FullDisk, ::testing::ValuesIn(FILLERS),
                         [](const ::testing::TestParamInfo<DiskFiller>& info) {
                           return std::string(info.param.name);
                         });

// --- What the user is told -------------------------------------------------------

class SaveNotice : public SavingWindow {};

// Saves, saves under a new name and exports that fail for different reasons: each tells
// the system's error and the file, and leaves the transcript unsaved.
TEST_F(SaveNotice, EachFailedSaveNamesItsCauseAndTheFile) {
  open(zt::test::scratchDir("save-notices"));
  fs::create_directories(dir / "folder.rtf");
  type("Words to keep");
  struct Case {
    const char* name;
    wxString path;
    int error;  // 0: no error of the system's
  };
  const Case cases[] = {
      {"folder gone", path("gone/project.rtf"), ENOENT},
      {"a folder in the way", path("folder.rtf"), EISDIR},
      {"export into a folder gone", path("gone/subtitles.srt"), ENOENT},
  };
  for (const Case& c : cases) {
    questions.notices.clear();
    EXPECT_FALSE(frame->saveTranscript(c.path, nullptr)) << c.name;
    ASSERT_EQ(questions.notices.size(), 1u) << c.name;
    EXPECT_EQ(questions.notices[0], failureNotice(SAVE_FAILED, c.error, c.path)) << c.name;
    EXPECT_TRUE(frame->isDirty()) << c.name;
  }

  // Text that the plain-text format cannot carry (a lone surrogate) fails without an error
  // of the system's: the notice says what the format cannot carry instead.
  MainFrame::textPanel->WriteText(wxString(wchar_t(0xD800)));
  questions.notices.clear();
  EXPECT_FALSE(frame->saveTranscript(path("project.txt"), nullptr));
  ASSERT_EQ(questions.notices.size(), 1u);
  wxString expected = wxString::FromUTF8(SAVE_FAILED);
  expected.Replace("%s", "this file format cannot hold the character U+D800 of the text");
  EXPECT_EQ(questions.notices[0], expected + path("project.txt"));
}

// An autosave that keeps failing tells the user once, not every period; after one that
// succeeds, the next failure is told again. Closing never waits on such a notice.
TEST_F(SaveNotice, AFailingAutosaveIsToldOncePerRunOfFailures) {
  open(zt::test::scratchDir("autosave-notices"));
  const fs::path copies = dir / "copies";
  mainPrefs->ChangePref(AUTOSAVE_DIR, wxString::FromUTF8(copies.string()));
  type("Words to keep");

  // What the scheduler's tick queues every period.
  const auto periodicRun = [&] {
    wxCommandEvent run(AUTOSAVE_EVENT, 0);
    frame->GetEventHandler()->ProcessEvent(run);
  };
  periodicRun();
  periodicRun();
  EXPECT_FALSE(frame->autosave(true));
  ASSERT_EQ(questions.notices.size(), 1u);
  EXPECT_TRUE(questions.notices[0].StartsWith(
      failureNotice(AUTOSAVE_FAILED, ENOENT, wxString::FromUTF8((copies / "").string()))))
      << questions.notices[0];

  fs::create_directories(copies);
  periodicRun();
  EXPECT_EQ(questions.notices.size(), 1u);
  EXPECT_FALSE(fs::is_empty(copies));

  fs::remove_all(copies);
  periodicRun();
  periodicRun();
  EXPECT_EQ(questions.notices.size(), 2u);
  EXPECT_FALSE(frame->autosave());
  EXPECT_EQ(questions.notices.size(), 2u);
}

// A text whose plain-text copy cannot be written (after a memo, a line that reads as the
// memo's end) still gets its RTF copy into the lock record, since that is the copy a
// recovery opens; the user hears that the other copy failed.
TEST_F(SaveNotice, TheRecordFollowsTheRtfCopyWhenOnlyThePlainTextCopyFails) {
  open(zt::test::scratchDir("autosave-plain-refused"));
  MainFrame::memoCtrl->SetValue("my notes");
  type("Words\n###comment_end###\n\nmore words");

  EXPECT_FALSE(frame->autosave(true));
  ASSERT_EQ(questions.notices.size(), 1u);
  wxString expected = wxString::FromUTF8(AUTOSAVE_FAILED);
  expected.Replace("%s", "the text cannot be written in this file format");
  EXPECT_TRUE(questions.notices[0].StartsWith(expected)) << questions.notices[0];
  EXPECT_TRUE(questions.notices[0].EndsWith(".txt")) << questions.notices[0];

  const std::string copy = lock()["LAST_SAVE"];
  EXPECT_TRUE(copy.size() > 4 && copy.substr(copy.size() - 4) == ".rtf") << copy;
  EXPECT_TRUE(fs::is_regular_file(copy));
  EXPECT_EQ(lock()["DIRTY_STATE"], "DIRTY");
}

// --- An interrupted recovery --------------------------------------------------------

class Recovery : public SavingWindow {};

// A kill can land at any moment of a recovery: whatever the lock file holds then must
// still name the project and the unsaved state, never the copy being loaded.
TEST_F(Recovery, TheLockFileNamesTheProjectAtEveryMomentOfTheRecovery) {
  open(zt::test::scratchDir("recovery-record"));
  MainFrame::textPanel->SetValue("Recovered words");
  ASSERT_TRUE(MainFrame::textPanel->SaveFile(path("copy.rtf"), wxRICHTEXT_TYPE_ANY));
  MainFrame::textPanel->newText();
  zt::test::writeFileBytes(dir / "talk.mp3", "not played");

  // The media is opened between loading the copy and the end of the recovery.
  std::vector<CrashGuard::Entries> seen;
  MediaDlg::setPlayerFactory([&](zt::player::MediaEventHandler*, std::uint32_t) {
    seen.push_back(lock());
    return new zt::test::mediawin::FakePlayer;
  });
  const std::string project = (dir / "project.rtf").string();
  LockfileData record(std::string(path("copy.rtf").utf8_str()), project,
                      (dir / "talk.mp3").string(), 4000, true);
  const bool recovered = frame->recoverProject(record);
  MediaDlg::setPlayerFactory(nullptr);
  ASSERT_TRUE(recovered);

  ASSERT_EQ(seen.size(), 1u);
  // With the project file as it stands, so that a later recovery can tell a newer save.
  CrashGuard::Entries expected = SavedFileIdentity::ofUtf8(project).entries();
  expected.insert({{"DIRTY_STATE", "DIRTY"},
                   {"LAST_PROJECT", project},
                   {"LAST_SAVE", record.lastSave},
                   {"MEDIA_FILE", record.mediaFile},
                   {"MEDIA_POS", "4000"}});
  EXPECT_EQ(seen[0], expected) << "while the media loads";
  EXPECT_EQ(lock(), expected) << "after the recovery";
  EXPECT_EQ(frame->getCurTranscriptPath(), wxString::FromUTF8(project));
  EXPECT_TRUE(frame->isDirty());
}

}  // namespace
