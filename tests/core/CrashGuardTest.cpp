// The crash guard's lock files: their bytes, how they are read, which directory entries
// count as lock files and orphans, and what is deleted.
#include "core/CrashGuard.h"
#include "core/SafeFileReplace.h"
#include "support/TestPaths.h"

#include <cerrno>
#include <climits>
#include <functional>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <wx/string.h>

namespace fs = std::filesystem;
using zt::test::readFileBytes;
using zt::test::scratchDir;
using zt::test::setModifiedTime;
using zt::test::writeFileBytes;

namespace {

// The tests point a CrashGuard at a scratch folder, let it write key=value records to a file named
// after its pid, such as 812.lock, and compare bytes and folder contents. A write goes from a
// record in memory through a temporary file that is renamed over the lock file. Recovery works on
// files the guard did not write: it offers the newest one whose pid is not running, and deletion
// spares what could not be read or examined. The guard's pid and the running pids are passed in as
// numbers, so the tests decide who is alive.
constexpr int kOwnPid = 812;
// A second live instance in the running list, so 4242.lock must not count as an orphan.
constexpr int kLivePid = 4242;

std::vector<std::string> entriesOf(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename());
  // Directory iteration has no fixed order. The sort is bytewise, which puts 812.LOCK before
  // 812.lock in the expected lists.
  std::sort(names.begin(), names.end());
  return names;
}

class CrashGuardTest : public ::testing::Test {
 protected:
  // A new guard has no folder and refuses to write, so the folder is set before each test body
  // runs.
  void SetUp() override { ASSERT_TRUE(guard.setLockDirectory(dir)); }
  fs::path dir = scratchDir("locks");
  CrashGuard guard{kOwnPid};
  // The guard's own pid has to be in the list: a list without it is taken as unknown, and then no
  // orphans are found at all.
  const std::vector<int> running{kOwnPid, kLivePid};
};

TEST_F(CrashGuardTest, TheFirstWriteCreatesTheFileWithThatEntryAlone) {
  // The path is known as soon as the folder is set, but the file appears only with the first
  // write.
  EXPECT_EQ(dir / "812.lock", guard.getLockFile());
  EXPECT_FALSE(fs::exists(guard.getLockFile()));
  ASSERT_TRUE(guard.write("MEDIA_POS", 900L));
  EXPECT_EQ("MEDIA_POS=900\n", readFileBytes(dir / "812.lock"));
  EXPECT_EQ("900", guard.read("MEDIA_POS"));
}

TEST_F(CrashGuardTest, ASaveLeavesFiveSortedLinesWhateverTheOrderOfTheWrites) {
  ASSERT_TRUE(guard.write("LAST_SAVE", std::string("/home/u/t.rtf")));
  ASSERT_TRUE(guard.write("LAST_PROJECT", std::string("/home/u/t.rtf")));
  ASSERT_TRUE(guard.write("MEDIA_FILE", std::string("/home/u/a b\xC3\xA4.mp3")));
  ASSERT_TRUE(guard.write("MEDIA_POS", -1500L));
  ASSERT_TRUE(guard.write("DIRTY_STATE", std::string("CLEAN")));
  // A second write of a key replaces its value, so the file holds one DIRTY_STATE line with the
  // last state.
  ASSERT_TRUE(guard.write("DIRTY_STATE", std::string("DIRTY")));
  EXPECT_EQ(
      "DIRTY_STATE=DIRTY\n"
      "LAST_PROJECT=/home/u/t.rtf\n"
      "LAST_SAVE=/home/u/t.rtf\n"
      "MEDIA_FILE=/home/u/a b\xC3\xA4.mp3\n"
      "MEDIA_POS=-1500\n",
      readFileBytes(guard.getLockFile()));
  // Written beside and renamed: nothing else is left in the folder.
  EXPECT_EQ(std::vector<std::string>{"812.lock"}, entriesOf(dir));

  // Parsing the file again shows that the bytes also read back: the sign of -1500 survives and
  // DIRTY becomes true.
  const LockfileData data = CrashGuard::dataFromEntries(CrashGuard::readMap(guard.getLockFile()));
  EXPECT_EQ(-1500, data.mediaPos);
  EXPECT_TRUE(data.dirty);
  EXPECT_EQ("/home/u/a b\xC3\xA4.mp3", data.mediaFile);
}

TEST_F(CrashGuardTest, ValuesCannotAddLinesOrKeys) {
  // A path may hold "=" and carriage returns; they come back whole.
  ASSERT_TRUE(guard.write("LAST_SAVE", std::string("/tmp/a=b\r=c.rtf")));
  // read answers from the record in memory, so the bytes on disk need the separate check below.
  EXPECT_EQ("/tmp/a=b\r=c.rtf", guard.read("LAST_SAVE"));
  // A line feed is written as U+FFFD and cannot start a key of its own.
  ASSERT_TRUE(guard.write("LAST_PROJECT", std::string("/tmp/x\nLAST_SAVE=/etc/passwd")));
  EXPECT_EQ(
      "LAST_PROJECT=/tmp/x\xEF\xBF\xBDLAST_SAVE=/etc/passwd\n"
      "LAST_SAVE=/tmp/a=b\r=c.rtf\n",
      readFileBytes(guard.getLockFile()));
  // The text after the line feed stayed inside the LAST_PROJECT value and did not replace the real
  // LAST_SAVE.
  EXPECT_EQ("/tmp/a=b\r=c.rtf", guard.read("LAST_SAVE"));

  // Keys that the format cannot hold are refused and leave the file alone.
  const std::string before = readFileBytes(guard.getLockFile());
  // Such keys would read back as something else: A=B with the value v gives the line A=B=v, which
  // parses as key A with value B=v.
  for (const char* key : {"", "A=B", "A\nB"})
    EXPECT_FALSE(guard.write(key, std::string("v"))) << key;
  EXPECT_EQ(before, readFileBytes(guard.getLockFile()));
}

// A crash between writing the new version of a lock file and renaming it over the old
// one leaves the new version behind: it goes with the orphans, however many crashes left
// one, while a live instance's stays.
TEST_F(CrashGuardTest, HalfWrittenLockFilesOfCrashedInstancesGoWithTheOrphans) {
  ASSERT_TRUE(guard.write("LAST_SAVE", std::string("/own.rtf")));
  // Linux hands out no pid above 4194304, so no process can have these numbers.
  const int deadPids[] = {2147483000, 2147483001};
  for (int dead : deadPids) {
    const std::string name = std::to_string(dead) + ".lock";
    writeFileBytes(dir / name, "LAST_SAVE=/x.rtf\n");
    // The text breaks off inside the path, as an interrupted write leaves it.
    writeFileBytes(dir / saveTemporaryName(name, dead, "LOCKFL"), "LAST_SAVE=/x.rt");
    setModifiedTime(dir / saveTemporaryName(name, dead, "LOCKFL"), 1600000000);
  }
  // Of a process that runs (init), also when it is as old as the others.
  const fs::path live = dir / saveTemporaryName("1.lock", 1, "LOCKFL");
  writeFileBytes(live, "LAST_SAVE=/y.rt");
  setModifiedTime(live, 1600000000);

  // Four files go, two lock files and their two temporaries, but only the lock files are counted.
  EXPECT_EQ(2, guard.removeOrphanedLockFiles({kOwnPid, 1}));
  EXPECT_EQ((std::vector<std::string>{live.filename().string(), "812.lock"}), entriesOf(dir));
}

TEST_F(CrashGuardTest, TheLockFileIsTheUsersAloneEvenAfterAWideLeftover) {
  // A temporary file of an interrupted write, with bits an earlier version could leave.
  const fs::path leftover = dir / saveTemporaryName("812.lock", kOwnPid, "LOCKFL");
  writeFileBytes(leftover, "LAST_SAVE=/x.rt");
  ::chmod(leftover.c_str(), 0644);
  // The leftover must not be reused as it is: opening an existing file keeps its mode, and the
  // rename would then carry 0644 over to the lock file.
  ASSERT_TRUE(guard.write("LAST_SAVE", std::string("/home/u/talk.rtf")));
  struct stat info {};
  ASSERT_EQ(0, ::stat(guard.getLockFile().c_str(), &info));
  // The mask drops the file type and keeps the permission bits together with setuid, setgid and
  // sticky.
  EXPECT_EQ(0600u, info.st_mode & 07777);
  EXPECT_FALSE(fs::exists(leftover));
}

TEST_F(CrashGuardTest, ARewriteComesFromTheRecordInMemoryNotFromTheFile) {
  ASSERT_TRUE(guard.write({{"LAST_PROJECT", "/p.rtf"}, {"LAST_SAVE", "/p.rtf"}}));
  // Whatever the file holds now, lost keys or foreign ones, is not read back.
  writeFileBytes(guard.getLockFile(), "LAST_SAVE=/p.rtf\ngarbage line\nZ_EXTRA=1\n");
  ASSERT_TRUE(guard.write("MEDIA_POS", 5L));
  EXPECT_EQ("LAST_PROJECT=/p.rtf\nLAST_SAVE=/p.rtf\nMEDIA_POS=5\n",
            readFileBytes(guard.getLockFile()));
  // Even with the file gone, read still answers, and the next write restores all three lines from
  // memory.
  fs::remove(guard.getLockFile());
  EXPECT_EQ("/p.rtf", guard.read("LAST_PROJECT"));
  ASSERT_TRUE(guard.write("LAST_SAVE", std::string("/copy.rtf")));
  EXPECT_EQ("LAST_PROJECT=/p.rtf\nLAST_SAVE=/copy.rtf\nMEDIA_POS=5\n",
            readFileBytes(guard.getLockFile()));
}

TEST_F(CrashGuardTest, AChangeWhoseWriteFailedIsCarriedByTheNextWrite) {
  ASSERT_TRUE(guard.write("LAST_SAVE", std::string("/copy.rtf")));
  // A folder under the temporary file's name makes the write fail for root as well, which a mere
  // change of permissions would not.
  const fs::path blocker = dir / saveTemporaryName("812.lock", kOwnPid, "LOCKFL");
  fs::create_directory(blocker);
  // The new values enter the record in memory although the write fails, so the later write of
  // MEDIA_POS alone brings both of them to disk.
  EXPECT_FALSE(guard.write({{"LAST_SAVE", "/p.rtf"}, {"LAST_PROJECT", "/p.rtf"}}));
  EXPECT_EQ("LAST_SAVE=/copy.rtf\n", readFileBytes(guard.getLockFile()));
  fs::remove(blocker);
  ASSERT_TRUE(guard.write("MEDIA_POS", 0L));
  EXPECT_EQ("LAST_PROJECT=/p.rtf\nLAST_SAVE=/p.rtf\nMEDIA_POS=0\n",
            readFileBytes(guard.getLockFile()));
}

TEST_F(CrashGuardTest, AFailedWriteStaysPendingAndIsToldUntilARetrySucceeds) {
  int failures = 0;
  // The hook runs once for each failed attempt. The write of copy-2 and the first retry after it
  // make 2; the retry with nothing pending and the one that succeeds add nothing.
  guard.setWriteFailureHook([&] { ++failures; });
  ASSERT_TRUE(guard.write("LAST_SAVE", std::string("/copy-1.rtf")));
  EXPECT_TRUE(guard.retryWrite());
  const fs::path blocker = dir / saveTemporaryName("812.lock", kOwnPid, "LOCKFL");
  fs::create_directory(blocker);
  EXPECT_FALSE(guard.write("LAST_SAVE", std::string("/copy-2.rtf")));
  EXPECT_TRUE(guard.writePending());
  // EISDIR comes from the folder that stands where the temporary file belongs.
  EXPECT_EQ(EISDIR, guard.writeError());
  EXPECT_FALSE(guard.retryWrite());
  EXPECT_EQ(2, failures);
  EXPECT_EQ("LAST_SAVE=/copy-1.rtf\n", readFileBytes(guard.getLockFile()));

  fs::remove(blocker);
  // A retry takes no values: it writes the record that the failed write left in memory.
  EXPECT_TRUE(guard.retryWrite());
  EXPECT_FALSE(guard.writePending());
  EXPECT_EQ("LAST_SAVE=/copy-2.rtf\n", readFileBytes(guard.getLockFile()));
  EXPECT_EQ(2, failures);
}

TEST_F(CrashGuardTest, AFailedWriteReportsFailureAndKeepsTheOldFile) {
  ASSERT_TRUE(guard.write("LAST_SAVE", std::string("/a.rtf")));
  // The temporary file cannot be created where a folder of its name stands.
  const fs::path blocker = dir / saveTemporaryName("812.lock", kOwnPid, "LOCKFL");
  fs::create_directory(blocker);
  EXPECT_FALSE(guard.write("LAST_SAVE", std::string("/b.rtf")));
  EXPECT_EQ("LAST_SAVE=/a.rtf\n", readFileBytes(guard.getLockFile()));
  fs::remove(blocker);

  // A lock folder that disappears while the guard is in use makes write return false as well.
  fs::remove_all(dir);
  EXPECT_FALSE(guard.write("LAST_SAVE", std::string("/b.rtf")));
}

TEST(CrashGuardNoFolder, NothingIsReadWrittenOrDeletedBeforeAFolderIsSet) {
  const fs::path cwd = scratchDir("cwd");
  const fs::path oldCwd = fs::current_path();
  // A bare name such as 812.lock would resolve against the working directory. The process
  // therefore moves into a folder that holds such files, to show that a guard without a folder
  // leaves them alone.
  fs::current_path(cwd);
  writeFileBytes(cwd / "812.lock", "LAST_SAVE=/not/ours.rtf\n");
  writeFileBytes(cwd / "1.lock", "LAST_SAVE=/x.rtf\n");

  CrashGuard guard(kOwnPid);
  EXPECT_TRUE(guard.getLockFile().empty());
  EXPECT_FALSE(guard.write("LAST_SAVE", std::string("/a.rtf")));
  EXPECT_EQ("", guard.read("LAST_SAVE"));
  EXPECT_FALSE(guard.foundOrphanedLocks({kOwnPid}));
  EXPECT_EQ(0, guard.removeOrphanedLockFiles({kOwnPid}));
  // With nothing written there is nothing to remove, and that counts as success.
  EXPECT_TRUE(guard.removeLockFile());
  // Setting a first folder deletes nothing in the working directory either.
  const fs::path locks = scratchDir("first");
  EXPECT_TRUE(guard.setLockDirectory(locks));

  EXPECT_EQ("LAST_SAVE=/not/ours.rtf\n", readFileBytes(cwd / "812.lock"));
  EXPECT_TRUE(fs::exists(cwd / "1.lock"));
  // The working directory belongs to the whole process, so it is put back for the tests that
  // follow.
  fs::current_path(oldCwd);
}

TEST(CrashGuardReading, EntriesAndRecordsFromLockFileText) {
  struct Case {
    // A std::string rather than a C string, because one case holds a NUL byte and must keep what
    // comes after it.
    std::string text;
    std::string lastSave, lastProject, mediaFile;
    long mediaPos;
    bool dirty;
  };
  // MEDIA_POS reads as strtol does: leading spaces and a sign are accepted, reading stops at the
  // first other character, so 12abc gives 12 and abc gives 0, and numbers out of range become
  // LONG_MAX or LONG_MIN. DIRTY_STATE is true only for exactly DIRTY; small letters, a trailing
  // space or a carriage return make it false. The last of two equal keys wins, a line without an
  // equals sign is dropped, and the first equals sign in a line ends the key.
  const Case cases[] = {
      {"", "", "", "", 0, false},
      {"LAST_SAVE=/a.rtf\nLAST_PROJECT=\nMEDIA_POS=12abc\nDIRTY_STATE=DIRTY", "/a.rtf", "",
       "", 12, true},
      {"MEDIA_POS=  -7\nDIRTY_STATE=dirty\n", "", "", "", -7, false},
      {"MEDIA_POS=+5\nDIRTY_STATE=CLEAN\n", "", "", "", 5, false},
      {"MEDIA_POS=abc\nDIRTY_STATE=DIRTY \n", "", "", "", 0, false},
      {"MEDIA_POS=99999999999999999999999\n", "", "", "", LONG_MAX, false},
      {"MEDIA_POS=-99999999999999999999999\n", "", "", "", LONG_MIN, false},
      {"LAST_SAVE=/a.rtf\r\nDIRTY_STATE=DIRTY\r\n", "/a.rtf\r", "", "", 0, false},
      {"LAST_SAVE=/first\nLAST_SAVE=/second\nno equals\n=x\n", "/second", "", "", 0, false},
      {"MEDIA_FILE=/m=1.mp3\nLAST_SAVE=/a=b.rtf", "/a=b.rtf", "", "/m=1.mp3", 0, false},
      {std::string("LAST_SAVE=/a") + '\0' + "b.rtf\n\xff\xfe=\x01\n",
       std::string("/a") + '\0' + "b.rtf", "", "", 0, false},
      // Not UTF-8 (an overlong "/", a Latin-1 byte): not written by the program, absent.
      {"LAST_SAVE=/tmp\xC0\xAF..\xC0\xAF" "etc\nMEDIA_FILE=/m/\xFC.mp3\nLAST_PROJECT=/p/\xC3\xBC.rtf\n",
       "", "/p/\xC3\xBC.rtf", "", 0, false},
  };
  for (const Case& c : cases) {
    const LockfileData data = CrashGuard::dataFromEntries(CrashGuard::parseMap(c.text));
    EXPECT_EQ(c.lastSave, data.lastSave) << c.text;
    EXPECT_EQ(c.lastProject, data.lastProject) << c.text;
    EXPECT_EQ(c.mediaFile, data.mediaFile) << c.text;
    EXPECT_EQ(c.mediaPos, data.mediaPos) << c.text;
    EXPECT_EQ(c.dirty, data.dirty) << c.text;
    // A record is valid exactly when it names a LAST_SAVE; a position, a media file or a project
    // alone does not make it so.
    EXPECT_EQ(!c.lastSave.empty(), CrashGuard::isValidLockfileData(data)) << c.text;
  }
}

TEST(CrashGuardReading, UnreadableAndHugeFilesAreHandledSafely) {
  const fs::path dir = scratchDir("read");
  EXPECT_TRUE(CrashGuard::readMap("").empty());
  EXPECT_TRUE(CrashGuard::readMap(dir / "missing.lock").empty());
  EXPECT_TRUE(CrashGuard::readMap(dir).empty());
  // A pipe of that name neither blocks nor is read.
  ASSERT_EQ(0, ::mkfifo((dir / "7.lock").c_str(), 0600));
  // A plain blocking open of a pipe for reading waits for a writer, so a reader that did not guard
  // against this would hang here.
  EXPECT_TRUE(CrashGuard::readMap(dir / "7.lock").empty());

  // Only the first MiB is read.
  std::string huge = "LAST_SAVE=/a.rtf\n" + std::string(2 << 20, 'x') + "\nMEDIA_POS=9\n";
  writeFileBytes(dir / "8.lock", huge);
  // The line of x is 2 MiB long, so the limit falls inside it: LAST_SAVE lies before the cut and
  // MEDIA_POS behind it.
  const CrashGuard::Entries entries = CrashGuard::readMap(dir / "8.lock");
  EXPECT_EQ("/a.rtf", entries.at("LAST_SAVE"));
  EXPECT_EQ(0u, entries.count("MEDIA_POS"));
}

TEST(CrashGuardNames, OnlyExactLockFileNamesCount) {
  // 0 means that the name is no lock file. The part before .lock must be a positive decimal number
  // without sign, space or leading zero that fits an int: 2147483647 passes and 2147483648 does
  // not. Each pid thus has exactly one file name.
  const std::pair<const char*, int> cases[] = {
      {"812.lock", 812},     {"1.lock", 1},          {"2147483647.lock", INT_MAX},
      {"812.lock.bak", 0},   {"812.LOCK", 0},        {"notes.lock", 0},
      {".lock", 0},          {"0.lock", 0},          {"0812.lock", 0},
      {"-5.lock", 0},        {"+5.lock", 0},         {" 812.lock", 0},
      {"812 .lock", 0},      {"8x2.lock", 0},        {"2147483648.lock", 0},
      {"99999999999999999999.lock", 0},              {"812.locks", 0},
      {".812.lock.tmp", 0},  {"812lock", 0},
  };
  for (const auto& [name, pid] : cases) EXPECT_EQ(pid, CrashGuard::lockFilePid(name)) << name;
}

TEST_F(CrashGuardTest, OrphansAreTheLockFilesOfPidsThatDoNotRun) {
  ASSERT_TRUE(guard.write("LAST_SAVE", std::string("/own.rtf")));
  writeFileBytes(dir / "4242.lock", "LAST_SAVE=/live.rtf\n");
  writeFileBytes(dir / "300.lock", "LAST_SAVE=/old.rtf\n");
  writeFileBytes(dir / "400.lock", "LAST_SAVE=/newer.rtf\nMEDIA_POS=77\n");
  writeFileBytes(dir / "500.lock", "LAST_SAVE=/oldest.rtf\n");
  // By time the order is 500, 300, 400, while by name 400 is in the middle, so picking the first
  // or last name would not find the newest.
  setModifiedTime(dir / "300.lock", 1600000000);
  setModifiedTime(dir / "400.lock", 1700000000);
  setModifiedTime(dir / "500.lock", 1500000000);
  // Look-alikes that are never read or deleted.
  for (const char* name : {"notes.lock", "812.lock.bak", "812.LOCK", "0300.lock", "x.txt"})
    writeFileBytes(dir / name, "LAST_SAVE=/not-a-lock.rtf\n");
  // The folder, the link and the pipe have proper lock file names with pids that are not in the
  // list, so the name alone must not be enough: only regular files count. The link is judged as a
  // link, not by the orphan it points to.
  fs::create_directory(dir / "600.lock");
  fs::create_symlink(dir / "400.lock", dir / "700.lock");
  ASSERT_EQ(0, ::mkfifo((dir / "701.lock").c_str(), 0600));
  // Newer than every orphan: chosen if they counted (the link and the live instance's
  // file carry the current time).
  for (const char* name : {"notes.lock", "812.lock.bak", "812.LOCK", "0300.lock", "x.txt"})
    setModifiedTime(dir / name, 1800000000);

  EXPECT_TRUE(guard.foundOrphanedLocks(running));
  EXPECT_EQ(dir / "400.lock", guard.getNewestOrphanedLockFile(running));
  const LockfileData data = guard.getOrphanLockData(running);
  EXPECT_EQ("/newer.rtf", data.lastSave);
  EXPECT_EQ(77, data.mediaPos);

  // The three are 300, 400 and 500. The guard's own file and that of pid 4242 stay, as do the
  // entries that are no lock files.
  EXPECT_EQ(3, guard.removeOrphanedLockFiles(running));
  EXPECT_EQ((std::vector<std::string>{"0300.lock", "4242.lock", "600.lock", "700.lock",
                                      "701.lock", "812.LOCK", "812.lock", "812.lock.bak",
                                      "notes.lock", "x.txt"}),
            entriesOf(dir));
  EXPECT_FALSE(guard.foundOrphanedLocks(running));
  // With no orphan left the returned record is empty, and an empty record is not valid.
  EXPECT_FALSE(CrashGuard::isValidLockfileData(guard.getOrphanLockData(running)));
  EXPECT_EQ("LAST_SAVE=/own.rtf\n", readFileBytes(guard.getLockFile()));
}

TEST_F(CrashGuardTest, AListWithoutThisProcessIsUnknownAndSparesEveryFile) {
  writeFileBytes(dir / "300.lock", "LAST_SAVE=/old.rtf\n");
  // This process is running, so a list that lacks its pid cannot be complete, whether empty or
  // not. Trusting it would make the files of live instances look orphaned.
  for (const std::vector<int>& pids : {std::vector<int>{}, std::vector<int>{kLivePid}}) {
    EXPECT_FALSE(guard.foundOrphanedLocks(pids));
    EXPECT_EQ("", guard.getOrphanLockData(pids).lastSave);
    EXPECT_EQ(0, guard.removeOrphanedLockFiles(pids));
  }
  EXPECT_TRUE(fs::exists(dir / "300.lock"));
}

TEST_F(CrashGuardTest, AFileOfOurPidThatWeDidNotWriteIsAnOrphanAndNotMergedInto) {
  writeFileBytes(dir / "812.lock", "LAST_SAVE=/earlier.rtf\nMEDIA_FILE=/earlier.mp3\n");
  // Pids are reused, so a crashed process may have had the same number. The guard knows its own
  // file by having written it, not by its name, and so offers this one although 812 is in the
  // running list.
  EXPECT_EQ(dir / "812.lock", guard.getNewestOrphanedLockFile(running));
  EXPECT_EQ("/earlier.rtf", guard.getOrphanLockData(running).lastSave);
  EXPECT_EQ("", guard.read("LAST_SAVE"));

  // The first write replaces the earlier file without taking over its keys, so an orphan under the
  // guard's own pid has to be read before anything is written.
  ASSERT_TRUE(guard.write("MEDIA_POS", 3L));
  EXPECT_EQ("MEDIA_POS=3\n", readFileBytes(dir / "812.lock"));
  // Now it is ours.
  EXPECT_FALSE(guard.foundOrphanedLocks(running));
  EXPECT_EQ(0, guard.removeOrphanedLockFiles(running));
  EXPECT_TRUE(fs::exists(dir / "812.lock"));
}

TEST_F(CrashGuardTest, ANewFolderStartsAFreshFileAndTheOldOneIsDeleted) {
  ASSERT_TRUE(guard.write("LAST_SAVE", std::string("/a.rtf")));
  ASSERT_TRUE(guard.write("MEDIA_POS", 10L));
  const fs::path other = scratchDir("other");
  // Changing the folder deletes the file written in the old one and empties the record in memory,
  // which is why the next write holds DIRTY_STATE alone.
  EXPECT_TRUE(guard.setLockDirectory(other));
  EXPECT_FALSE(fs::exists(dir / "812.lock"));
  EXPECT_FALSE(fs::exists(other / "812.lock"));
  ASSERT_TRUE(guard.write("DIRTY_STATE", std::string("CLEAN")));
  EXPECT_EQ("DIRTY_STATE=CLEAN\n", readFileBytes(other / "812.lock"));

  // The same folder again also starts afresh.
  EXPECT_TRUE(guard.setLockDirectory(other));
  EXPECT_FALSE(fs::exists(other / "812.lock"));
  ASSERT_TRUE(guard.write("MEDIA_POS", 1L));
  EXPECT_EQ("MEDIA_POS=1\n", readFileBytes(other / "812.lock"));

  // Moving away from a folder we never wrote to deletes nothing there.
  writeFileBytes(dir / "812.lock", "LAST_SAVE=/earlier.rtf\n");
  EXPECT_TRUE(guard.setLockDirectory(dir));
  EXPECT_TRUE(guard.setLockDirectory(other));
  EXPECT_TRUE(fs::exists(dir / "812.lock"));

  // A folder that does not exist is taken without checks, and said so.
  EXPECT_FALSE(guard.setLockDirectory(dir / "missing"));
  EXPECT_FALSE(guard.write("MEDIA_POS", 1L));
}

TEST_F(CrashGuardTest, OnlyUsableFoldersAreTakenFromTheSettings) {
  ASSERT_TRUE(guard.write("MEDIA_POS", 1L));
  writeFileBytes(dir / "plain-file", "x");
  // Unlike setLockDirectory, this setter refuses a folder it cannot use and keeps the current one
  // together with the file already written there.
  for (const fs::path& bad : {dir / "missing", dir / "plain-file", fs::path()}) {
    EXPECT_FALSE(guard.setLockDirectoryWX(wxString::FromUTF8(bad.string()))) << bad;
    EXPECT_EQ(dir, guard.getLockDirectory());
  }
  EXPECT_TRUE(fs::exists(dir / "812.lock"));

  // The folder name is not ASCII, so it must come through the conversion to wxString and back
  // unchanged.
  const fs::path other = scratchDir(std::string("\xC3\xBC") + "mlaut");
  EXPECT_TRUE(guard.setLockDirectoryWX(wxString::FromUTF8(other.string())));
  EXPECT_EQ(other, guard.getLockDirectory());
  // An accepted change of folder removes the old file, just as with setLockDirectory.
  EXPECT_FALSE(fs::exists(dir / "812.lock"));
}

TEST_F(CrashGuardTest, ExitRemovesOnlyTheFileThisInstanceWrote) {
  writeFileBytes(dir / "812.lock", "LAST_SAVE=/earlier.rtf\n");
  // Success here means that nothing of the guard's own is left to remove; the earlier file under
  // the same name is untouched.
  EXPECT_TRUE(guard.removeLockFile());
  EXPECT_TRUE(fs::exists(dir / "812.lock"));
  ASSERT_TRUE(guard.write("MEDIA_POS", 1L));
  EXPECT_TRUE(guard.removeLockFile());
  EXPECT_FALSE(fs::exists(dir / "812.lock"));
  EXPECT_TRUE(guard.removeLockFile());

  // A removal that failed leaves the file ours: the next one tries again, so a stale
  // record is not left behind for a later start to offer.
  ASSERT_TRUE(guard.write("MEDIA_POS", 2L));
  fs::remove(dir / "812.lock");
  // A folder that is not empty can be removed neither as a file nor as an empty folder, so the
  // removal fails for root too.
  fs::create_directories(dir / "812.lock" / "in-the-way");
  EXPECT_FALSE(guard.removeLockFile());
  fs::remove_all(dir / "812.lock");
  writeFileBytes(dir / "812.lock", "MEDIA_POS=2\n");
  // This file was put there by the test, yet it is deleted: after the failed removal the guard
  // still regards the path as its own.
  EXPECT_TRUE(guard.removeLockFile());
  EXPECT_FALSE(fs::exists(dir / "812.lock"));
}

// Takes away root's right to read files whatever their mode, for this thread, while it
// lives: a file of mode 000 is then unreadable for root too.
class WithoutReadOverride {
 public:
  WithoutReadOverride() {
    // Version 3 of this interface holds 64 capability bits in two elements of 32, hence the arrays
    // of two. A pid of 0 means the calling thread.
    header.version = _LINUX_CAPABILITY_VERSION_3;
    header.pid = 0;
    // If the current rights cannot be read, active stays false and the destructor changes nothing.
    if (::syscall(SYS_capget, &header, saved) != 0) return;
    __user_cap_data_struct reduced[2] = {saved[0], saved[1]};
    // Both bits have to go, because each of them alone lets a thread read files and search folders
    // against their mode. Only the effective set is reduced; the permitted set keeps them, so the
    // destructor can raise them again.
    reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    active = ::syscall(SYS_capset, &header, reduced) == 0;
  }
  ~WithoutReadOverride() {
    if (active) ::syscall(SYS_capset, &header, saved);
  }

 private:
  __user_cap_header_struct header{};
  __user_cap_data_struct saved[2]{};
  bool active = false;
};

TEST(CrashGuardReading, AFailedReadIsReportedWithItsErrorAndIsNoEndOfFile) {
  // -1 is neither success nor an errno value, so it shows whether readMap sets the error at all.
  int error = -1;
  // The kernel refuses to read this process's memory at address 0: EIO on a regular file.
  EXPECT_TRUE(CrashGuard::readMap("/proc/self/mem", &error).empty());
  EXPECT_EQ(EIO, error);

  const fs::path dir = scratchDir("failing-read");
  writeFileBytes(dir / "9.lock", "LAST_SAVE=/x.rtf\n");
  fs::permissions(dir / "9.lock", fs::perms::none);
  {
    // The rights are reduced inside this block only, so the setup before it and the steps after it
    // run with the normal ones.
    WithoutReadOverride unprivileged;
    EXPECT_TRUE(CrashGuard::readMap(dir / "9.lock", &error).empty());
    EXPECT_EQ(EACCES, error);
  }
  // What is not there, or is no file, is no failure.
  ASSERT_EQ(0, ::mkfifo((dir / "7.lock").c_str(), 0600));
  // Following this link would yield either the record of 9.lock or EACCES. An empty result with
  // error 0 shows that links are not followed.
  fs::create_symlink(dir / "9.lock", dir / "8.lock");
  for (const fs::path& file : {dir / "missing.lock", dir / "7.lock", dir / "8.lock", dir}) {
    error = -1;
    EXPECT_TRUE(CrashGuard::readMap(file, &error).empty()) << file;
    EXPECT_EQ(0, error) << file;
  }
}

TEST_F(CrashGuardTest, AnOrphanThatCannotBeReadIsReportedAndNeverDeleted) {
  writeFileBytes(dir / "300.lock", "LAST_SAVE=/older.rtf\n");
  writeFileBytes(dir / "400.lock", "LAST_SAVE=/newest.rtf\nLAST_PROJECT=/p.rtf\n");
  setModifiedTime(dir / "300.lock", 1600000000);
  setModifiedTime(dir / "400.lock", 1700000000);
  fs::permissions(dir / "400.lock", fs::perms::none);
  {
    WithoutReadOverride unprivileged;
    // The newest orphan is chosen by its time and only then read. An unreadable one is therefore
    // reported with its error, rather than passed over for 300.lock, whose record is older.
    const CrashGuard::OrphanRecord orphan = guard.readNewestOrphan(running);
    EXPECT_EQ(dir / "400.lock", orphan.file);
    EXPECT_EQ(EACCES, orphan.readError);
    EXPECT_FALSE(CrashGuard::isValidLockfileData(orphan.data));
  }
  // Readable again, it is still spared by this instance: its failed read counts.
  EXPECT_EQ(1, guard.removeOrphanedLockFiles(running));
  // The one file removed was 300.lock.
  EXPECT_EQ((std::vector<std::string>{"400.lock"}), entriesOf(dir));

  // A later start reads and offers it as usual.
  fs::permissions(dir / "400.lock", fs::perms::owner_read | fs::perms::owner_write);
  // The failed read is remembered by the guard that made it, so a new guard starts without it and
  // may delete the file after reading it.
  CrashGuard later{kOwnPid};
  ASSERT_TRUE(later.setLockDirectory(dir));
  const CrashGuard::OrphanRecord orphan = later.readNewestOrphan(running);
  EXPECT_EQ(0, orphan.readError);
  EXPECT_EQ("/newest.rtf", orphan.data.lastSave);
  EXPECT_EQ(1, later.removeOrphanedLockFiles(running));
}

TEST_F(CrashGuardTest, TheSavedTranscriptsIdentityTellsWhetherItChangedSinceTheRecord) {
  const fs::path project = dir / "project.rtf";
  writeFileBytes(project, "{\\rtf1 saved}");
  const SavedFileIdentity saved = SavedFileIdentity::of(project);
  ASSERT_TRUE(saved.known());
  // The doubled backslash is one byte in the file: a brace, the five characters of \rtf1, a space,
  // the five letters of saved and a brace make 13.
  EXPECT_EQ(13, saved.size);

  // Written with the record, read back with it.
  CrashGuard::Entries record = saved.entries();
  // The identity goes into the same write as the paths, so the record on disk cannot pair a
  // project with the size and time of another save.
  record.insert({{"LAST_SAVE", (dir / "copy.rtf").string()}, {"LAST_PROJECT", project.string()}});
  ASSERT_TRUE(guard.write(record));
  const std::string bytes = readFileBytes(guard.getLockFile());
  // The leading line feed ties the match to the start of a line. Keys are sorted, so
  // PROJECT_MTIME, in nanoseconds, comes directly before PROJECT_SIZE.
  EXPECT_NE(bytes.find("\nPROJECT_MTIME=" + std::to_string(saved.mtimeNs) + "\nPROJECT_SIZE=13\n"),
            std::string::npos)
      << bytes;
  LockfileData data = CrashGuard::dataFromEntries(CrashGuard::readMap(guard.getLockFile()));
  EXPECT_EQ(saved, data.project);
  EXPECT_FALSE(CrashGuard::projectChangedSinceRecord(data));

  struct Case {
    const char* what;
    std::function<void(LockfileData&)> change;
    bool changed;
  };
  // Without a stored identity the project's time is compared with the record's: a record 1 ns
  // newer than the project means unchanged, one 1 ns older means changed, and an unknown record
  // time counts as changed. These cases stand first because they need the file as it was saved.
  const Case cases[] = {
      {"an older version's record, written after the project",
       [&](LockfileData& d) {
         d.project = SavedFileIdentity();
         d.recordTimeNs = saved.mtimeNs + 1;
       }, false},
      {"an older version's record, the project written after it",
       [&](LockfileData& d) {
         d.project = SavedFileIdentity();
         d.recordTimeNs = saved.mtimeNs - 1;
       }, true},
      {"an older version's record of unknown time",
       [](LockfileData& d) { d.project = SavedFileIdentity(); }, true},
      {"written again, same size", [&](LockfileData&) {
         // later has as many letters as saved, so the size stays 13 and only the time gives the
         // change away. The file stays changed for the cases below, so their false results do not
         // come from an unchanged project.
         writeFileBytes(project, "{\\rtf1 later}");
         setModifiedTime(project, 1900000000);
       }, true},
      {"the record names the project itself", [&](LockfileData& d) { d.lastSave = d.lastProject; },
       false},
      {"a record without a project", [](LockfileData& d) { d.lastProject.clear(); }, false},
      {"the project is gone", [&](LockfileData&) { fs::remove(project); }, false},
  };
  for (const Case& c : cases) {
    // The record is copied afresh for each case, but changes to the file on disk carry over, so
    // the order of the cases matters.
    LockfileData copy = data;
    c.change(copy);
    EXPECT_EQ(c.changed, CrashGuard::projectChangedSinceRecord(copy)) << c.what;
  }

  // Values that are not plain decimal numbers, or only one of the two, are unknown.
  for (const CrashGuard::Entries& entries :
       {CrashGuard::Entries{{"PROJECT_SIZE", "14"}},
        CrashGuard::Entries{{"PROJECT_SIZE", "-1"}, {"PROJECT_MTIME", "5"}},
        CrashGuard::Entries{{"PROJECT_SIZE", "14x"}, {"PROJECT_MTIME", "5"}},
        CrashGuard::Entries{{"PROJECT_SIZE", "14"}, {"PROJECT_MTIME", "99999999999999999999"}},
        CrashGuard::Entries{{"PROJECT_SIZE", ""}, {"PROJECT_MTIME", ""}}})
    EXPECT_FALSE(SavedFileIdentity::fromEntries(entries).known());
  // An unknown identity still yields both keys, with empty values. Since a write keeps the keys it
  // is not given, this clears the numbers of an earlier save instead of leaving them beside a new
  // path.
  EXPECT_EQ((CrashGuard::Entries{{"PROJECT_MTIME", ""}, {"PROJECT_SIZE", ""}}),
            SavedFileIdentity().entries());
}

TEST_F(CrashGuardTest, TheRecordsOwnTimeComesWithTheNewestOrphan) {
  writeFileBytes(dir / "300.lock", "LAST_SAVE=/copy.rtf\nLAST_PROJECT=/p.rtf\n");
  setModifiedTime(dir / "300.lock", 1700000000);
  const CrashGuard::OrphanRecord orphan = guard.readNewestOrphan(running);
  // The time is that of the lock file itself, not a key inside it, turned from seconds into
  // nanoseconds. The product has 19 digits and needs 64 bits, hence LL.
  EXPECT_EQ(1700000000LL * 1000000000LL, orphan.data.recordTimeNs);
}

TEST_F(CrashGuardTest, AProjectThatCannotBeAskedAboutMayBeNewerThanTheCopy) {
  const fs::path hidden = dir / "hidden";
  fs::create_directory(hidden);
  writeFileBytes(hidden / "p.rtf", "{\\rtf1 saved}");
  LockfileData data((dir / "copy.rtf").string(), (hidden / "p.rtf").string(), "", 0, true);
  data.project = SavedFileIdentity::of(hidden / "p.rtf");
  ASSERT_TRUE(data.project.known());
  EXPECT_FALSE(CrashGuard::projectChangedSinceRecord(data));
  // Without the execute bit the folder's entries cannot be reached, so asking about the project
  // fails with EACCES instead of saying that it is missing.
  fs::permissions(hidden, fs::perms::owner_read | fs::perms::owner_write);
  {
    WithoutReadOverride unprivileged;
    int error = 0;
    EXPECT_FALSE(SavedFileIdentity::of(hidden / "p.rtf", &error).known());
    EXPECT_EQ(EACCES, error);
    // A project that is gone counts as unchanged, but one that cannot be examined counts as
    // changed, since a newer text may be there. The same record gave false before the rights were
    // taken away.
    EXPECT_TRUE(CrashGuard::projectChangedSinceRecord(data));
  }
  // The execute bit is needed again before anyone without root's rights can reach or delete what
  // is in the folder.
  fs::permissions(hidden, fs::perms::owner_all);
}

// A lock file that cannot be asked about (lstat fails: the folder can be listed but not
// entered) and a listing that fails are unknown, not absent: reported, and nothing they
// may hide is deleted.
TEST_F(CrashGuardTest, FilesAndListingsThatCannotBeAskedAboutAreKeptAndReported) {
  writeFileBytes(dir / "300.lock", "LAST_SAVE=/copy.rtf\n");
  writeFileBytes(dir / "400.lock", "LAST_SAVE=/newer.rtf\n");
  struct Case {
    const char* what;
    fs::perms folder;
    int error;
    std::vector<fs::path> faults;
  };
  // With read but no execute permission the names can be listed but each lstat fails, so each lock
  // file is a fault. With execute but no read permission the listing itself fails, and the folder
  // is the only fault.
  const Case cases[] = {
      {"listed, not entered", fs::perms::owner_read | fs::perms::owner_write, EACCES,
       {dir / "300.lock", dir / "400.lock"}},
      {"entered, not listed", fs::perms::owner_write | fs::perms::owner_exec, EACCES, {dir}},
  };
  for (const Case& c : cases) {
    // Faults stay with the guard that met them, so each case gets a guard of its own.
    CrashGuard scanner{kOwnPid};
    ASSERT_TRUE(scanner.setLockDirectory(dir));
    fs::permissions(dir, c.folder);
    {
      WithoutReadOverride unprivileged;
      EXPECT_TRUE(scanner.readNewestOrphan(running).file.empty()) << c.what;
      EXPECT_EQ(0, scanner.removeOrphanedLockFiles(running)) << c.what;
    }
    // The rights come back before the checks, because entriesOf has to list the folder.
    fs::permissions(dir, fs::perms::owner_all);
    std::vector<fs::path> faults;
    for (const CrashGuard::Fault& fault : scanner.scanFaults()) {
      faults.push_back(fault.path);
      EXPECT_EQ(c.error, fault.error) << c.what;
    }
    // Both calls above met the same obstacles, yet each path is reported once.
    EXPECT_EQ(c.faults, faults) << c.what;
    // Asked about again by this guard, they are still spared: what it offered was chosen
    // without them.
    EXPECT_EQ(0, scanner.removeOrphanedLockFiles(running)) << c.what;
    EXPECT_EQ((std::vector<std::string>{"300.lock", "400.lock"}), entriesOf(dir)) << c.what;
  }
}

TEST(CrashGuardSingleton, IsThisProcessWithoutAFolder) {
  CrashGuard* guard = CrashGuard::getInstance();
  EXPECT_EQ(static_cast<int>(::getpid()), guard->getPid());
  // Both accessors hand out the same object, so the folder and record set through one are seen
  // through the other.
  EXPECT_EQ(guard, CrashGuard::getShPtr().get());
  // Until a folder is set, this shared guard has nowhere to write, so merely obtaining it creates
  // no lock file.
  EXPECT_TRUE(guard->getLockDirectory().empty());
}

}  // namespace
