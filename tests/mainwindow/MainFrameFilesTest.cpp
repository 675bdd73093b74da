// Opening, saving, autosave, recovery and closing, driven through the window's own entry
// points with answering file dialogs and questions.
#include "MainFrameFixture.h"

#include "core/CrashGuard.h"
#include "core/LockfileData.h"
#include "core/SafeFileReplace.h"
#include "dialogs/FileChooser.h"
#include "dialogs/ZtLastFilesMenuPopup.h"
#include "editor/ZtRichTextCtrl.h"
#include "support/TestPaths.h"

#include <filesystem>
#include <fstream>
#include <vector>
#include <wx/dir.h>

namespace fs = std::filesystem;
using zt::test::AnsweringChooser;

namespace {

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class MainFrameFiles : public zt::test::MainFrameTest {
 protected:
  void SetUp() override {
    MainFrameTest::SetUp();
    fs::remove_all(dir);
    fs::create_directories(dir / "autosave");
    mainPrefs->ChangePref(AUTOSAVE_DIR, wxString::FromUTF8((dir / "autosave").string()));
    mainPrefs->ChangePref(AUTOSAVE, "0");
    CrashGuard::getInstance()->setLockDirectoryWX(wxString::FromUTF8((dir / "autosave").string()));
    FileChooser::install(&chooser);
    UserQuestions::install(&questions);
    build();
    show();
  }
  void TearDown() override {
    FileChooser::install(nullptr);
    UserQuestions::install(nullptr);
    MainFrameTest::TearDown();
    CrashGuard::getInstance()->removeLockFile();
  }
  wxString path(const char* name) const { return wxString::FromUTF8((dir / name).string()); }
  // A transcript on disk, written by the program itself.
  wxString transcript(const char* name, const wxString& text) {
    MainFrame::textPanel->SetValue(text);
    EXPECT_TRUE(MainFrame::textPanel->SaveFile(path(name), wxRICHTEXT_TYPE_ANY));
    MainFrame::textPanel->newText();
    return path(name);
  }
  void type(const wxString& text) {
    MainFrame::textPanel->SetInsertionPointEnd();
    MainFrame::textPanel->WriteText(text);
    ASSERT_TRUE(frame->isDirty());
  }
  std::string lock(const char* key) { return CrashGuard::getInstance()->read(key); }
  std::vector<fs::path> autosaveCopies() {
    std::vector<fs::path> copies;
    for (const auto& entry : fs::directory_iterator(dir / "autosave"))
      if (entry.path().extension() != ".lock") copies.push_back(entry.path());
    std::sort(copies.begin(), copies.end());
    return copies;
  }

  fs::path dir = zt::test::scratchDir("mainframe-files");
  AnsweringChooser chooser;
  zt::test::AnsweringQuestions questions;
};

}  // namespace

TEST_F(MainFrameFiles, SaveAsProposesTheMediaNameAddsTheExtensionAndAsksBeforeReplacing) {
  MainFrame::textPanel->mediaFileChange("/recordings/talk.mp3");
  type("First words");
  chooser.answer = {true, path("interview"), wxString::FromUTF8(dir.string()), 0};
  ASSERT_TRUE(frame->save(false)) << "a transcript without a name asks for one";
  ASSERT_EQ(chooser.requests.size(), 1u);
  EXPECT_EQ(chooser.requests[0].name, "talk");

  EXPECT_TRUE(fs::exists(dir / "interview.rtf"));
  EXPECT_EQ(frame->getCurTranscriptPath(), path("interview.rtf"));
  EXPECT_FALSE(frame->isDirty());
  EXPECT_EQ(frame->getRecentTranscriptsPopup()->getPaths().front(), path("interview.rtf"));
  EXPECT_EQ(lock("LAST_SAVE"), (dir / "interview.rtf").string());
  EXPECT_EQ(lock("LAST_PROJECT"), (dir / "interview.rtf").string());
  EXPECT_EQ(lock("DIRTY_STATE"), "CLEAN");
  EXPECT_EQ(mainPrefs->GetPref(LAST_PATH), wxString::FromUTF8(dir.string()));

  // The next save goes to the same file without a dialog.
  type(" and more");
  ASSERT_TRUE(frame->save(false));
  EXPECT_EQ(chooser.requests.size(), 1u);

  // Save-as onto the existing file: asked once the extension is settled; no keeps it.
  const std::string before = readFile(dir / "interview.rtf");
  type(" changed");
  questions.answer = MESSAGE_ID_NO;
  EXPECT_FALSE(frame->save(true));
  ASSERT_EQ(questions.questions.size(), 1u);
  EXPECT_TRUE(questions.questions[0].StartsWith("Would you like to overwrite this file?"));
  EXPECT_EQ(readFile(dir / "interview.rtf"), before);
  EXPECT_TRUE(frame->isDirty());
}

TEST_F(MainFrameFiles, SubRipIsAnExportAndAFailedSaveKeepsEverything) {
  const wxString project = transcript("project.rtf", "#00:00:01-0# Hello");
  ASSERT_TRUE(frame->loadFile(project, false));
  type(" world");
  const std::string lockBefore = lock("LAST_SAVE");

  chooser.answer = {true, path("cues"), wxString::FromUTF8(dir.string()), 2};
  ASSERT_TRUE(frame->save(true));
  EXPECT_TRUE(fs::exists(dir / "cues.srt"));
  EXPECT_EQ(frame->getCurTranscriptPath(), project);
  EXPECT_TRUE(frame->isDirty());
  EXPECT_EQ(lock("LAST_SAVE"), lockBefore);

  EXPECT_FALSE(frame->saveTranscript(path("missing-folder/x.rtf"), nullptr));
  EXPECT_FALSE(frame->saveTranscript("", nullptr)) << "an empty path is no success";
  EXPECT_EQ(frame->getCurTranscriptPath(), project);
  EXPECT_TRUE(frame->isDirty());
  EXPECT_EQ(lock("LAST_SAVE"), lockBefore);
}

TEST_F(MainFrameFiles, ASaveTheFormatCannotCarryWritesNothingAndSaysWhatStoodInTheWay) {
  // A font name with a control character, which RTF keeps and XML 1.0 cannot hold.
  const fs::path odd = dir / "odd.rtf";
  std::ofstream(odd, std::ios::binary) << "{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil Odd\\u5\\'3fFace;}}"
                                          "{\\f0\\fs24 words}\\par}";
  ASSERT_TRUE(frame->loadFile(path("odd.rtf"), false));
  type(" more");

  EXPECT_FALSE(frame->saveTranscript(path("odd.xml"), nullptr));
  EXPECT_FALSE(fs::exists(dir / "odd.xml"));
  ASSERT_EQ(questions.notices.size(), 1u);
  EXPECT_TRUE(questions.notices[0].Contains("U+0005")) << questions.notices[0];
  EXPECT_TRUE(questions.notices[0].EndsWith("\n" + path("odd.xml"))) << questions.notices[0];
  EXPECT_EQ(frame->getCurTranscriptPath(), path("odd.rtf"));
  EXPECT_TRUE(frame->isDirty());
  EXPECT_TRUE(frame->saveTranscript(path("again.rtf"), nullptr));
}

TEST_F(MainFrameFiles, ReplacingAModifiedTranscriptAsksAndAFailedLoadKeepsTextAndMemo) {
  const wxString other = transcript("other.rtf", "Other text");
  type("Unsaved work");
  MainFrame::memoCtrl->SetValue("my notes");

  questions.answer = MESSAGE_ID_CANCEL;
  EXPECT_FALSE(frame->loadFile(other, false));
  EXPECT_EQ(MainFrame::textPanel->GetValue(), "Unsaved work");

  // A file that is there but cannot be loaded as a transcript.
  fs::create_directories(dir / "folder.rtf");
  questions.answer = MESSAGE_ID_NO;
  EXPECT_FALSE(frame->loadFile(path("folder.rtf"), false));
  EXPECT_EQ(MainFrame::textPanel->GetValue(), "Unsaved work");
  EXPECT_EQ(MainFrame::memoCtrl->GetValue(), "my notes");
  EXPECT_FALSE(questions.notices.empty()) << "the user is told";

  // No: the other transcript replaces the work (its copies are in the autosave folder),
  // and the memo of the old one does not stay behind.
  questions.questions.clear();
  EXPECT_TRUE(frame->loadFile(other, false));
  EXPECT_EQ(questions.questions.size(), 1u);
  EXPECT_EQ(MainFrame::textPanel->GetValue(), "Other text");
  EXPECT_EQ(MainFrame::memoCtrl->GetValue(), "");
  EXPECT_FALSE(frame->isDirty());
  EXPECT_EQ(autosaveCopies().size(), 2u);
  EXPECT_EQ(lock("LAST_PROJECT"), (dir / "other.rtf").string());
}

TEST_F(MainFrameFiles, AFileWhoseReadFailsNeitherReplacesTheWorkNorBecomesTheProject) {
  const wxString project = transcript("project.rtf", "Saved words");
  ASSERT_TRUE(frame->loadFile(project, false));
  type(" and unsaved work");
  // Reading this process's memory from address 0 fails with EIO, as a failing disk does.
  const fs::path failing = dir / "failing.rtf";
  fs::create_symlink("/proc/self/mem", failing);
  const wxString failingPath = wxString::FromUTF8(failing.string());
  auto expectNothingTaken = [&](const char* road) {
    EXPECT_EQ(MainFrame::textPanel->GetValue(), "Saved words and unsaved work") << road;
    EXPECT_TRUE(frame->isDirty()) << road;
    EXPECT_EQ(frame->getCurTranscriptPath(), project) << road;
    EXPECT_EQ(frame->getRecentTranscriptsPopup()->getPaths().front(), project) << road;
    ASSERT_EQ(questions.notices.size(), 1u) << road;
    EXPECT_TRUE(questions.notices[0].Contains("Input/output error")) << questions.notices[0];
    EXPECT_TRUE(questions.notices[0].EndsWith("\n" + failingPath)) << questions.notices[0];
    questions.notices.clear();
  };

  // The open dialog, a drop and the recent list all end here.
  questions.answer = MESSAGE_ID_NO;
  EXPECT_FALSE(frame->loadFile(failingPath, true));
  expectNothingTaken("open");

  // A recovery whose copy fails to read.
  LockfileData record;
  record.lastSave = failing.string();
  record.lastProject = (dir / "other.rtf").string();
  record.dirty = true;
  EXPECT_FALSE(frame->recoverProject(record));
  expectNothingTaken("recovery");

  // The next save goes to the project, never to the file that failed.
  ASSERT_TRUE(frame->save(false));
  EXPECT_TRUE(chooser.requests.empty());
  EXPECT_NE(readFile(dir / "project.rtf").find("unsaved work"), std::string::npos);
  EXPECT_EQ(fs::read_symlink(failing), "/proc/self/mem");
}

TEST_F(MainFrameFiles, ATranscriptWithoutMediaOffersItOnceAndRemembersTheRefusal) {
  const wxString talk = transcript("talk.rtf", "Words");
  questions.answer = MESSAGE_ID_NO;
  ASSERT_TRUE(frame->loadFile(talk, true));
  ASSERT_EQ(questions.questions.size(), 1u);
  EXPECT_EQ(questions.questions[0], "Would you like to load the corresponding media file now?");
  ASSERT_TRUE(frame->loadFile(talk, true));
  EXPECT_EQ(questions.questions.size(), 1u) << "the refusal is remembered";
}

TEST_F(MainFrameFiles, AutosaveWritesBothCopiesWithStampsAndLeavesTheWorkModified) {
  frame->autosave();
  EXPECT_TRUE(autosaveCopies().empty()) << "nothing changed, nothing written";

  const wxString project = transcript("Interview 3.rtf", "#00:00:02-0# Hello");
  mainPrefs->ChangePref(SAVE_WITH_TIMESTAMPS, "0");
  ASSERT_TRUE(frame->loadFile(project, false));
  type(" there");
  MainFrame::memoCtrl->SetFocus();
  zt::test::pumpEvents(30);
  ASSERT_TRUE(frame->autosave());

  const std::vector<fs::path> copies = autosaveCopies();
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_EQ(copies[0].extension(), ".rtf");
  EXPECT_EQ(copies[1].extension(), ".txt");
  EXPECT_EQ(copies[1].filename().string().rfind("Interview_3_autosave_", 0), 0u);
  EXPECT_NE(readFile(copies[1]).find("#00:00:02-0# Hello there"), std::string::npos)
      << readFile(copies[1]);
  for (const fs::path& copy : copies)  // unsaved work: the user's alone, whatever the umask
    EXPECT_EQ(fs::status(copy).permissions() & fs::perms::all, fs::perms(0600)) << copy;
  EXPECT_TRUE(frame->isDirty());
  EXPECT_EQ(frame->getCurTranscriptPath(), project);
  EXPECT_EQ(wxWindow::FindFocus(), MainFrame::memoCtrl);
  EXPECT_EQ(lock("LAST_SAVE"), copies[0].string());
  EXPECT_EQ(lock("LAST_PROJECT"), (dir / "Interview 3.rtf").string());
  EXPECT_EQ(lock("DIRTY_STATE"), "DIRTY");
}

TEST_F(MainFrameFiles, RecoveryOpensTheCopyAndSavesGoToTheProject) {
  const wxString copy = transcript("copy.rtf", "Recovered words");
  LockfileData record;
  record.lastSave = std::string(copy.utf8_str());
  record.lastProject = (dir / "project.rtf").string();
  record.dirty = true;
  ASSERT_TRUE(frame->recoverProject(record));
  EXPECT_EQ(MainFrame::textPanel->GetValue(), "Recovered words");
  EXPECT_EQ(frame->getCurTranscriptPath(), path("project.rtf"));
  EXPECT_EQ(frame->getRecentTranscriptsPopup()->getPaths().front(), path("project.rtf"));
  EXPECT_TRUE(frame->isDirty());
  EXPECT_EQ(lock("LAST_PROJECT"), record.lastProject);

  ASSERT_TRUE(frame->save(false));
  EXPECT_TRUE(chooser.requests.empty());
  EXPECT_TRUE(fs::exists(dir / "project.rtf"));

  // A copy that is gone: the user is told, nothing is marked as unsaved work.
  frame->newTranscript();
  questions.notices.clear();
  record.lastSave = (dir / "gone.rtf").string();
  EXPECT_FALSE(frame->recoverProject(record));
  EXPECT_FALSE(questions.notices.empty());
  EXPECT_FALSE(frame->isDirty());
}

// A copy older than its saved transcript comes back as work without a name: the save
// proposes the transcript's name in its folder, the hidden autosave folder shows nowhere,
// and replacing the newer file is asked first.
TEST_F(MainFrameFiles, AnOlderCopyRecoveredWithoutANameProposesItsTranscriptsNameAndFolder) {
  fs::create_directories(dir / "kept");
  const wxString project = path("kept/Interview 3.rtf");
  const wxString copy = path("autosave/Interview_3_autosave_2026-01-01_1200.rtf");
  transcript("autosave/Interview_3_autosave_2026-01-01_1200.rtf", "Older words");
  transcript("kept/Interview 3.rtf", "Newer saved words");
  const wxString elsewhere = path("elsewhere.rtf");
  frame->getRecentTranscriptsPopup()->addPath(elsewhere);
  mainPrefs->ChangePref(LAST_PATH, "/home/ann/letters");

  LockfileData record;
  record.lastSave = std::string(copy.utf8_str());
  record.formerProject = std::string(project.utf8_str());
  record.dirty = true;
  ASSERT_TRUE(frame->recoverProject(record));
  EXPECT_EQ(MainFrame::textPanel->GetValue(), "Older words");
  EXPECT_TRUE(frame->getCurTranscriptPath().empty());
  EXPECT_EQ(frame->getRecentTranscriptsPopup()->getPaths().front(), elsewhere);
  EXPECT_EQ(mainPrefs->GetPref(LAST_PATH), "/home/ann/letters");

  for (const int answer : {MESSAGE_ID_NO, MESSAGE_ID_YES}) {
    SCOPED_TRACE(answer);
    chooser.requests.clear();
    questions.questions.clear();
    questions.answer = answer;
    chooser.answer = {true, path("kept/Interview 3"), path("kept"), 0};
    EXPECT_EQ(frame->save(false), answer == MESSAGE_ID_YES);
    ASSERT_EQ(chooser.requests.size(), 1u);
    EXPECT_EQ(chooser.requests[0].name, "Interview 3");
    EXPECT_EQ(chooser.requests[0].folder, path("kept"));
    EXPECT_EQ(questions.questions.size(), 1u) << "replacing the newer file is asked";
  }
  EXPECT_NE(readFile(dir / "kept" / "Interview 3.rtf").find("Older words"), std::string::npos);

  // Once the work has a name, a new transcript proposes no such name.
  frame->newTranscript();
  type("Fresh");
  chooser.requests.clear();
  chooser.answer = {false, {}, {}, 0};
  EXPECT_FALSE(frame->save(false));
  ASSERT_EQ(chooser.requests.size(), 1u);
  EXPECT_EQ(chooser.requests[0].name, "");
  EXPECT_EQ(chooser.requests[0].folder, path("kept"));
}

// Save-as while the disk refuses the record: the old record names the older copy of a.rtf,
// which the user chose to keep as it was. It goes, so a recovery cannot write that copy
// back into a.rtf; the retry records the new name once the disk takes it again.
TEST_F(MainFrameFiles, ASaveAsWhoseRecordCannotBeWrittenLeavesNoRecordOfTheOldName) {
  const wxString original = transcript("a.rtf", "Kept words");
  ASSERT_TRUE(frame->loadFile(original, false));
  type(" and more");
  ASSERT_TRUE(frame->autosave());
  CrashGuard& guard = *CrashGuard::getInstance();
  const fs::path lockFile = guard.getLockFile();
  ASSERT_EQ(lock("LAST_PROJECT"), (dir / "a.rtf").string());
  ASSERT_EQ(CrashGuard::read("LAST_PROJECT", lockFile), (dir / "a.rtf").string());

  // A folder where the record's temporary file goes: its open fails.
  const fs::path inTheWay = lockFile.parent_path() /
                            saveTemporaryName(lockFile.filename().string(), guard.getPid(), "LOCKFL");
  fs::create_directories(inTheWay / "x");
  chooser.answer = {true, path("q"), wxString::FromUTF8(dir.string()), 0};
  questions.answer = MESSAGE_ID_YES;
  ASSERT_TRUE(frame->save(true));
  EXPECT_NE(readFile(dir / "q.rtf").find("and more"), std::string::npos) << readFile(dir / "q.rtf");
  EXPECT_TRUE(guard.writePending());
  EXPECT_FALSE(fs::exists(lockFile)) << CrashGuard::read("LAST_PROJECT", lockFile);

  fs::remove_all(inTheWay);
  ASSERT_TRUE(guard.retryWrite());
  EXPECT_EQ(CrashGuard::read("LAST_PROJECT", lockFile), (dir / "q.rtf").string());
  EXPECT_EQ(CrashGuard::read("DIRTY_STATE", lockFile), "CLEAN");
  EXPECT_EQ(readFile(dir / "a.rtf").find("and more"), std::string::npos);
}

TEST_F(MainFrameFiles, ClosingWithChangesAsksCancelKeepsTheWindowNoWritesTheCopies) {
  type("Unsaved work");
  questions.answer = MESSAGE_ID_CANCEL;
  frame->Close();
  zt::test::pumpEvents(30);
  ASSERT_TRUE(frame);
  EXPECT_TRUE(frame->IsShown());
  EXPECT_EQ(questions.questions.size(), 1u);
  EXPECT_TRUE(autosaveCopies().empty());

  questions.answer = MESSAGE_ID_NO;
  frame->Close();
  EXPECT_TRUE(zt::test::waitUntil([&] { return !frame; }));
  EXPECT_EQ(autosaveCopies().size(), 2u);
  EXPECT_FALSE(MainFrame::unsavedWorkAtExit);
}

// Once the user has answered, the windows leave the screen at once; what the close still
// writes (the copies aside of declined work) comes after, so at the moment the window goes
// the work is on disk already (a save) or still to be copied, never half of it.
TEST_F(MainFrameFiles, AClosingWindowLeavesTheScreenBeforeTheCopiesAsideAndKeepsTheWork) {
  struct Case {
    int answer;
    bool savedWhenHidden, copiesWhenHidden, copiesAfter;
  };
  for (const Case& c : {Case{MESSAGE_ID_YES, true, false, false},
                        Case{MESSAGE_ID_NO, false, false, true}}) {
    SCOPED_TRACE(c.answer);
    if (!frame) {
      build();
      show();
    }
    for (const fs::path& copy : autosaveCopies()) fs::remove(copy);
    const wxString project = transcript("closing.rtf", "Kept words");
    ASSERT_TRUE(frame->loadFile(project, false));
    type(" and unsaved ones");
    bool hidden = false, savedWhenHidden = false, copiesWhenHidden = true;
    frame->Bind(wxEVT_SHOW, [&](wxShowEvent& event) {
      event.Skip();
      if (event.IsShown() || hidden) return;
      hidden = true;
      savedWhenHidden = readFile(dir / "closing.rtf").find("unsaved ones") != std::string::npos;
      copiesWhenHidden = !autosaveCopies().empty();
    });
    questions.answer = c.answer;
    frame->Close();
    ASSERT_TRUE(zt::test::waitUntil([&] { return !frame; }));
    EXPECT_TRUE(hidden);
    EXPECT_EQ(savedWhenHidden, c.savedWhenHidden);
    EXPECT_EQ(copiesWhenHidden, c.copiesWhenHidden);
    const std::vector<fs::path> copies = autosaveCopies();
    EXPECT_EQ(!copies.empty(), c.copiesAfter);
    for (const fs::path& copy : copies)
      EXPECT_NE(readFile(copy).find("unsaved ones"), std::string::npos) << copy;
  }
}
