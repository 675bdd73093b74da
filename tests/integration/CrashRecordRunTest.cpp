// The crash record against faults of its own files, in real program runs: a read of the
// orphaned lock file that fails at start (ReadFaultShim), updates of the lock file that
// fail after a good save (LockWriteFaultShim), and a kill at each update of the lock file
// while one transcript replaces another with its recording. After each, the next start
// must offer the work without losing newer work or pairing a transcript with another's
// recording. Keys are real X key events; dialogs are found as transient windows.
#include "KillTrials.h"
#include "MediaFixtures.h"
#include "ProgramRun.h"
#include "XKeyboard.h"

#include "core/CrashGuard.h"

#include "support/PrivateDisplay.h"
#include "support/TestPaths.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;
namespace media = zt::test::media;
using zt::test::pollUntil;
using zt::test::ProgramRun;
using zt::test::WindowInfo;
using zt::test::readFileBytes;
using zt::test::writeFileBytes;

namespace {

// The lock file of a "crashed" run: no process can have this id.
const char* const DEAD_LOCK = "2147483000.lock";

std::string rtf(const std::string& text) {
  return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil DejaVu Sans;}}\n{\\pard\\f0\\fs24 " + text +
         "\\par}\n}";
}

std::string textOf(const fs::path& file) {
  if (!fs::exists(file)) return {};
  bool complete = false;
  const std::string text = zt::test::rtfText(readFileBytes(file), &complete);
  return complete ? text : std::string();
}


class CrashRecordRun : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(zt::test::startWindowManager()); }

  // A HOME of its own with English, no what's-new notice and the given settings.
  fs::path newHome(const std::string& name, const std::string& settings) {
    const fs::path home = zt::test::scratchDir(name);
    const fs::path prefs = zt::test::preferenceDir(home.string());
    zt::test::writeQuietSettings(prefs, settings);
    fs::create_directories(prefs / "autosave");
    fs::permissions(prefs / "autosave", fs::perms::owner_all, fs::perm_options::replace);
    return home;
  }

  // The dialog over the main window once it holds the keyboard (an id of 0 when none).
  WindowInfo dialogWithFocus(ProgramRun& run) {
    WindowInfo dialog;
    pollUntil([&] {
      dialog = WindowInfo();
      for (const WindowInfo& w : run.windows())
        if (w.transient) dialog = w;
      return (dialog.id != 0 && run.hasInputFocus(dialog.id)) || !run.running();
    });
    return dialog;
  }
  bool gone(ProgramRun& run, unsigned long window) {
    return pollUntil([&] {
      for (const WindowInfo& w : run.windows())
        if (w.id == window) return false;
      return true;
    });
  }
  WindowInfo mainWindow(ProgramRun& run, const std::string& mediaName = {}) {
    WindowInfo main;
    pollUntil([&] {
      for (const WindowInfo& w : run.windows())
        if (!w.transient && zt::test::isTitled(w, "Zettora v") &&
            w.title.find(mediaName) != std::string::npos)
          main = w;
      return main.id != 0 || !run.running();
    });
    return main;
  }
  static fs::path lockOf(const fs::path& home, ProgramRun& run) {
    return zt::test::preferenceDir(home.string()) / "autosave" /
           (std::to_string(run.processId()) + ".lock");
  }

  zt::test::XKeyboard keys;
};

}  // namespace

TEST_F(CrashRecordRun, AnUnreadableCrashRecordIsReportedKeptAndOfferedByTheNextStart) {
  const fs::path home = newHome("unreadable-record", "AUTOSAVE=0\n");
  const fs::path autosave = zt::test::preferenceDir(home.string()) / "autosave";
  const fs::path project = home / "interview.rtf";
  const fs::path copy = autosave / "interview_autosave_2026-01-01_1200.rtf";
  writeFileBytes(project, rtf("saved"));
  writeFileBytes(copy, rtf("saved and unsaved"));
  const fs::path orphan = autosave / DEAD_LOCK;
  const std::string record = "DIRTY_STATE=DIRTY\nLAST_PROJECT=" + project.string() +
                             "\nLAST_SAVE=" + copy.string() + "\nMEDIA_FILE=\nMEDIA_POS=0\n";
  writeFileBytes(orphan, record);

  {
    ProgramRun failing({}, {{"HOME", home.string()},
                            {"LD_PRELOAD", ZT_READ_FAULT_SHIM},
                            {"ZT_READ_FAULT_PATH", orphan.string()},
                            {"ZT_READ_FAULT_FAIL_AT", "1"}});
    const WindowInfo notice = dialogWithFocus(failing);
    ASSERT_NE(notice.id, 0u) << "nothing was said; " << failing.standardError();
    EXPECT_EQ(notice.title.rfind("A record of work that Zettora kept for a recovery after a "
                                 "crash could not be read (Input/output error).", 0),
              0u)
        << notice.title;
    EXPECT_NE(notice.title.find(orphan.string()), std::string::npos) << notice.title;
    keys.press("Return");
    ASSERT_TRUE(gone(failing, notice.id));
    // No recovery question follows, and the record outlives the run.
    const WindowInfo main = mainWindow(failing);
    ASSERT_NE(main.id, 0u);
    failing.requestClose(main.id);
    EXPECT_EQ(failing.wait(), 0) << failing.standardError();
    EXPECT_EQ(readFileBytes(orphan), record);
  }

  ProgramRun clean({}, {{"HOME", home.string()}});
  ASSERT_TRUE(zt::test::acceptRecovery(clean, keys, autosave)) << clean.standardError();
  EXPECT_FALSE(fs::exists(orphan));
  // The work is back under the project's name: Ctrl+S writes it there.
  keys.press("s", {"ctrl"});
  EXPECT_TRUE(pollUntil([&] { return textOf(project) == "saved and unsaved"; }))
      << textOf(project);
  const WindowInfo main = mainWindow(clean);
  clean.requestClose(main.id);
  EXPECT_EQ(clean.wait(), 0) << clean.standardError();
}

// A save succeeds, the lock's update after it fails, the program is killed: the record of
// the older autosave copy went with the failed update, so the next start offers nothing
// and the transcript keeps what was saved. The record an earlier version leaves in that
// case (no identity of the transcript, older than it) is offered as an older copy, and a
// save of the copy does not go over the newer transcript.
TEST_F(CrashRecordRun, AnOlderCopyIsOfferedAsSuchAndNotSavedOverTheNewerTranscript) {
  const fs::path home = newHome("older-copy", "AUTOSAVE=1\nAUTOSAVE_TIME=1\n");
  const fs::path autosave = zt::test::preferenceDir(home.string()) / "autosave";
  const fs::path project = home / "interview.rtf";
  const fs::path arm = home / "arm";
  const fs::path failures = home / "failures";
  writeFileBytes(project, rtf("one"));

  fs::path copy;
  {
    ProgramRun first({"-T", project.string()}, {{"HOME", home.string()},
                                                 {"ZETTORA_AUTOSAVE_MS", "200"},
                                                 {"LD_PRELOAD", ZT_LOCK_FAULT_SHIM},
                                                 {"ZT_LOCK_FAULT_ARMED", arm.string()},
                                                 {"ZT_LOCK_FAULT_FAIL", "1"},
                                                 {"ZT_LOCK_FAULT_MARK", failures.string()}});
    const WindowInfo main = mainWindow(first);
    ASSERT_NE(main.id, 0u) << first.standardError();
    ASSERT_TRUE(first.activate(main.id));
    keys.press("End", {"ctrl"});
    keys.type(" two");
    const fs::path lock = lockOf(home, first);
    ASSERT_TRUE(pollUntil([&] {
      copy = CrashGuard::read("LAST_SAVE", lock);
      return copy.parent_path() == autosave && textOf(copy) == "one two";
    })) << "no autosave copy was recorded\n" << first.standardError();

    // From here on every update of the lock file fails.
    writeFileBytes(arm, "");
    keys.type(" three");
    keys.press("s", {"ctrl"});
    ASSERT_TRUE(pollUntil([&] { return textOf(project) == "one two three"; }))
        << textOf(project);
    ASSERT_TRUE(pollUntil([&] { return fs::exists(failures); }));
    EXPECT_TRUE(pollUntil([&] { return !fs::exists(lock); })) << "the older copy's record stayed";
    first.killNow();
  }
  {
    // The killed run's log would say its start-up was done.
    const fs::path log = zt::test::preferenceDir(home.string()) / "log.txt";
    fs::remove(log);
    ProgramRun next({}, {{"HOME", home.string()}});
    ASSERT_TRUE(pollUntil([&] { return fs::exists(log) && next.startedUp(); }))
        << next.standardError();
    for (const WindowInfo& w : next.windows())
      EXPECT_FALSE(w.transient) << "\"" << w.title << "\" over a start with nothing to recover";
    next.killNow();
  }
  EXPECT_EQ(textOf(project), "one two three");

  // The record an earlier version leaves: older than the transcript saved after it.
  const fs::path orphan = autosave / DEAD_LOCK;
  writeFileBytes(orphan, "DIRTY_STATE=DIRTY\nLAST_PROJECT=" + project.string() + "\nLAST_SAVE=" +
                             copy.string() + "\nMEDIA_FILE=\nMEDIA_POS=0\n");
  zt::test::setModifiedTime(orphan, 1700000000);
  const std::string newer = readFileBytes(project);
  ProgramRun second({}, {{"HOME", home.string()}});
  const WindowInfo question = dialogWithFocus(second);
  ASSERT_NE(question.id, 0u) << "no recovery question; " << second.standardError();
  EXPECT_EQ(question.title.rfind("Zettora was not terminated correctly. The transcript", 0), 0u)
      << question.title;
  EXPECT_NE(question.title.find(project.string()), std::string::npos) << question.title;
  EXPECT_NE(question.title.find("was changed after the last backup copy"), std::string::npos)
      << question.title;
  keys.press("space");  // yes
  ASSERT_TRUE(gone(second, question.id));
  const fs::path lock = lockOf(home, second);
  ASSERT_TRUE(pollUntil([&] { return fs::exists(lock); })) << second.standardError();
  EXPECT_EQ(CrashGuard::read("LAST_PROJECT", lock), "");

  // The copy is unsaved work without a name: Ctrl+S asks for one.
  const WindowInfo main = mainWindow(second);
  ASSERT_NE(main.id, 0u);
  ASSERT_TRUE(second.activate(main.id));
  keys.press("s", {"ctrl"});
  const WindowInfo saveDialog = dialogWithFocus(second);
  ASSERT_NE(saveDialog.id, 0u) << "Ctrl+S saved without asking for a name";
  EXPECT_EQ(saveDialog.title, "Enter file name");
  keys.press("Escape");
  ASSERT_TRUE(gone(second, saveDialog.id));
  EXPECT_EQ(readFileBytes(project), newer);
  second.killNow();
}

// Transcript A is open with its recording; B replaces it, and B's recording is found
// through the media associations. The program is killed at each update of its lock file
// during the switch (the shim counts them, so the moments do not depend on timing), and
// the next start recovers what the lock names: B only ever with B's recording or none.
TEST_F(CrashRecordRun, AKillWhileSwitchingTranscriptsNeverRecoversOneWithTheOthersRecording) {
  const std::string mediaA = media::toneThenSilenceWav(8000, 1, 9);
  const std::string mediaB = media::toneMp3(10);
  const std::string nameA = fs::path(mediaA).filename().string();
  const std::string nameB = fs::path(mediaB).filename().string();
  ASSERT_NE(nameA, nameB);
  int recoveredBWithoutMedia = 0, recoveredBWithItsMedia = 0;

  for (int killAt = 1; killAt <= 3; ++killAt) {
    SCOPED_TRACE("killed at lock update " + std::to_string(killAt));
    const fs::path home = newHome("switch-" + std::to_string(killAt), "AUTOSAVE=0\n");
    const fs::path prefs = zt::test::preferenceDir(home.string());
    const fs::path a = home / "a.rtf", b = home / "b.rtf";
    writeFileBytes(a, rtf("transcript a"));
    writeFileBytes(b, rtf("transcript b"));
    writeFileBytes(prefs / "transcript-media.assoc",
                   "[{\"transcript\": \"" + a.string() + "\", \"media\": \"" + mediaA +
                       "\", \"position\": 2000}, {\"transcript\": \"" + b.string() +
                       "\", \"media\": \"" + mediaB + "\", \"position\": 5000}]");
    const fs::path arm = home / "arm";
    const fs::path marks = home / "marks";

    {
      ProgramRun first({a.string()}, {{"HOME", home.string()},
                                      {"LD_PRELOAD", ZT_LOCK_FAULT_SHIM},
                                      {"ZT_LOCK_FAULT_ARMED", arm.string()},
                                      {"ZT_LOCK_FAULT_KILL_AT", std::to_string(killAt)},
                                      {"ZT_LOCK_FAULT_MARK", marks.string()}});
      const WindowInfo main = mainWindow(first, nameA);
      ASSERT_NE(main.id, 0u) << first.standardError();
      const fs::path lock = lockOf(home, first);
      ASSERT_TRUE(pollUntil([&] { return CrashGuard::read("MEDIA_FILE", lock) == mediaA; }));
      ASSERT_TRUE(first.activate(main.id));
      writeFileBytes(arm, "");
      keys.press("o", {"ctrl"});
      const WindowInfo open = dialogWithFocus(first);
      ASSERT_NE(open.id, 0u) << "no open dialog";
      keys.press("l", {"ctrl"});
      keys.typePath(b.string());
      keys.press("Return");
      // Killed by the shim, or, past the switch's last update, by the test once B's
      // recording shows.
      EXPECT_TRUE(pollUntil([&] {
        return !first.running() || first.title(main.id).find(nameB) != std::string::npos;
      })) << first.title(main.id);
      first.killNow();
    }

    // What the next start offers.
    CrashGuard scanner(static_cast<int>(::getpid()));
    scanner.setLockDirectory(prefs / "autosave");
    const LockfileData offered = scanner.getOrphanLockData({static_cast<int>(::getpid())});
    ASSERT_TRUE(CrashGuard::isValidLockfileData(offered));
    const bool isB = offered.lastProject == b.string();
    EXPECT_TRUE(isB || offered.lastProject == a.string()) << offered.lastProject;
    const std::string& own = isB ? mediaB : mediaA;
    EXPECT_TRUE(offered.mediaFile.empty() || offered.mediaFile == own)
        << offered.lastProject << " with " << offered.mediaFile;

    ProgramRun recovered({}, {{"HOME", home.string()}});
    ASSERT_TRUE(zt::test::acceptRecovery(recovered, keys, prefs / "autosave"))
        << recovered.standardError();
    const WindowInfo main = mainWindow(recovered);
    ASSERT_NE(main.id, 0u);
    if (!offered.mediaFile.empty()) {
      EXPECT_TRUE(pollUntil([&] { return recovered.title(main.id).find(fs::path(own).filename().string()) != std::string::npos; }))
          << recovered.title(main.id);
    }
    const std::string title = recovered.title(main.id);
    EXPECT_EQ(title.find(isB ? nameA : nameB), std::string::npos) << title;
    if (isB) ++(offered.mediaFile.empty() ? recoveredBWithoutMedia : recoveredBWithItsMedia);
    recovered.killNow();
  }
  // The series reached both records of the switch.
  EXPECT_GT(recoveredBWithoutMedia, 0);
  EXPECT_GT(recoveredBWithItsMedia, 0);
}
