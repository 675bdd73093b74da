// The write-beside-and-rename shared by every file the program writes: links are written
// through, the umask is never touched, temporary files of interrupted saves are cleaned up,
// and an unreadable original can be kept aside.
#include "core/FileUtils.h"
#include "core/SafeFileReplace.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <ctime>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
using zt::test::readFileBytes;
using zt::test::scratchDir;
using zt::test::setModifiedTime;
using zt::test::writeFileBytes;

namespace {

std::vector<std::string> hiddenEntries(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name[0] == '.') names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The process umask as the kernel reports it, read without changing it.
int umaskNow() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("Umask:", 0) == 0) return std::stoi(line.substr(6), nullptr, 8);
  return -1;
}

int modeOf(const fs::path& file) {
  struct stat info {};
  return ::stat(file.c_str(), &info) == 0 ? static_cast<int>(info.st_mode & 07777) : -1;
}

// A second earlier than this test process started, so files dated then are from a run
// before it.
const std::time_t kEarlierRun = 1600000000;

}  // namespace

TEST(SafeFileReplace, TemporaryNamesAreHiddenRecognisableAndParsedStrictly) {
  EXPECT_EQ(saveTemporaryName("talk.rtf", 812, "Ab3xYz"), ".talk.rtf.zt-save.812.Ab3xYz");
  EXPECT_EQ(saveTemporaryPid(".talk.rtf.zt-save.812.Ab3xYz"), 812);
  for (const char* other : {"talk.rtf.zt-save.812.Ab3xYz", ".talk.rtf.zt-save.812.Ab3xY",
                            ".talk.rtf.zt-save.812.Ab3xYz1", ".talk.rtf.zt-save..Ab3xYz",
                            ".talk.rtf.zt-save.0812.Ab3xYz", ".talk.rtf.zt-save.812.Ab-xYz",
                            ".talk.rtf.XXXXXX", ".zt-save.812.Ab3xYz",
                            ".t.zt-save.99999999999.Ab3xYz"})
    EXPECT_EQ(saveTemporaryPid(other), 0) << other;
  // A long name still leaves room for the rest within a file name's 255 bytes.
  EXPECT_LE(saveTemporaryName(std::string(255, 'n'), 2147483647, "Ab3xYz").size(), 255u);
}

TEST(SafeFileReplace, ASaveFollowingAnInterruptedOneLeavesNoTemporaryFile) {
  const fs::path dir = scratchDir("interrupted");
  const fs::path target = dir / "notes.txt";
  writeFileBytes(target, "old");

  // A save killed while it writes, as by kill -9 or a power cut.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    wxString error;
    replaceFileWith(target.string(), 0600, [](int fd, wxString&) {
      (void)!::write(fd, "half", 4);
      ::kill(::getpid(), SIGKILL);
      return true;
    }, error);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(readFileBytes(target), "old");
  std::vector<std::string> left = hiddenEntries(dir);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(saveTemporaryPid(left[0]), child) << left[0];
  // The killed save belonged to an earlier run of the program.
  setModifiedTime(dir / left[0], kEarlierRun);

  wxString error;
  ASSERT_TRUE(replaceFileSafely(target.string(), "new", error)) << error;
  EXPECT_EQ(readFileBytes(target), "new");
  EXPECT_TRUE(hiddenEntries(dir).empty());
}

TEST(SafeFileReplace, OnlyStaleTemporaryFilesOfThisUserAreRemoved) {
  const fs::path dir = scratchDir("stale");
  const std::string dead = std::to_string(2147483000);  // above any pid_max
  const std::string alive = std::to_string(::getppid());
  const std::string stale = ".a.rtf.zt-save." + dead + ".Ab3xYz";
  const std::string recent = ".b.rtf.zt-save." + dead + ".Ab3xYz";  // written during this run
  const std::string running = ".c.rtf.zt-save." + alive + ".Ab3xYz";  // its process runs
  const std::string userFile = ".d.rtf.zt-save." + dead + ".Ab3";  // not our pattern
  const std::string folder = ".e.rtf.zt-save." + dead + ".Ab3xYz";  // not a file
  for (const std::string& name : {stale, recent, running, userFile})
    writeFileBytes(dir / name, "x");
  fs::create_directory(dir / folder);
  for (const std::string& name : {stale, running, userFile, folder})
    setModifiedTime(dir / name, kEarlierRun);

  EXPECT_EQ(removeStaleSaveFiles(dir.string()), 1);
  std::vector<std::string> expected{recent, running, userFile, folder};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(hiddenEntries(dir), expected);
}

TEST(SafeFileReplace, ASymbolicLinkStaysAndItsTargetReceivesTheContent) {
  const fs::path dir = scratchDir("links");
  fs::create_directory(dir / "real");
  writeFileBytes(dir / "real" / "prefs.pref", "A=1\n");
  fs::create_symlink("real/prefs.pref", dir / "prefs.pref");
  // A dangling link names the file the save creates.
  fs::create_symlink(dir / "real" / "new.pref", dir / "dangling.pref");

  wxString error;
  ASSERT_TRUE(replaceFileSafely((dir / "prefs.pref").string(), "A=2\n", error)) << error;
  ASSERT_TRUE(replaceFileSafely((dir / "dangling.pref").string(), "B=1\n", error)) << error;
  EXPECT_TRUE(fs::is_symlink(dir / "prefs.pref"));
  EXPECT_TRUE(fs::is_symlink(dir / "dangling.pref"));
  EXPECT_EQ(readFileBytes(dir / "real" / "prefs.pref"), "A=2\n");
  EXPECT_EQ(readFileBytes(dir / "real" / "new.pref"), "B=1\n");
  EXPECT_TRUE(hiddenEntries(dir).empty());
  EXPECT_TRUE(hiddenEntries(dir / "real").empty());
}

TEST(SafeFileReplace, TheUmaskIsNeverChangedAndStillShapesNewFiles) {
  const fs::path dir = scratchDir("umask");
  const mode_t before = ::umask(027);
  ASSERT_EQ(umaskNow(), 027);

  // Another thread watches the umask for as long as the saves run.
  std::atomic<bool> done{false};
  std::atomic<int> seenOther{-1};
  std::thread watcher([&] {
    while (!done) {
      const int now = umaskNow();
      if (now != 027) seenOther = now;
    }
  });
  wxString error;
  bool saved = true;
  for (int i = 0; i < 200 && saved; ++i) {
    saved = replaceFileWith((dir / ("f" + std::to_string(i))).string(), 0666,
                            [](int fd, wxString&) { return ::write(fd, "x", 1) == 1; }, error);
  }
  done = true;
  watcher.join();
  EXPECT_TRUE(saved) << error;
  EXPECT_EQ(seenOther.load(), -1);
  EXPECT_EQ(umaskNow(), 027);
  EXPECT_EQ(modeOf(dir / "f0"), 0640);
  // An existing file keeps its bits exactly, whatever the umask.
  ::chmod((dir / "f1").c_str(), 0604);
  ASSERT_TRUE(replaceFileSafely((dir / "f1").string(), "y", error)) << error;
  EXPECT_EQ(modeOf(dir / "f1"), 0604);
  // The preference files and lists are private when new.
  ASSERT_TRUE(replaceFileSafely((dir / "private").string(), "y", error)) << error;
  EXPECT_EQ(modeOf(dir / "private"), 0600);
  ::umask(before);
}

TEST(SafeFileReplace, APrivateFileIsExactly0600BeforeItsFirstByteWhateverItWas) {
  const fs::path dir = scratchDir("private");
  // Nothing of the private mode may depend on the umask.
  const mode_t before = ::umask(0);
  const struct {
    std::string name;
    int modeBefore;  // -1: no file yet
  } cases[] = {{"new", -1}, {"wide", 0644}, {"open", 0666}, {"group", 0640},
               {"readonly", 0400}, {"private", 0600}};
  for (const auto& c : cases) {
    const fs::path file = dir / c.name;
    if (c.modeBefore >= 0) {
      writeFileBytes(file, "old");
      ::chmod(file.c_str(), static_cast<mode_t>(c.modeBefore));
    }
    int modeWhileWriting = -1;
    wxString error;
    ASSERT_TRUE(replacePrivateFileWith(file.string(), [&](int fd, wxString& e) {
      struct stat info {};
      if (::fstat(fd, &info) == 0) modeWhileWriting = static_cast<int>(info.st_mode & 07777);
      return writeAllBytes(fd, "new", e);
    }, error)) << c.name << ": " << error;
    EXPECT_EQ(modeWhileWriting, 0600) << c.name;
    EXPECT_EQ(modeOf(file), 0600) << c.name;
    EXPECT_EQ(readFileBytes(file), "new") << c.name;
  }
  // Through a link, the target is what becomes private; the link stays.
  writeFileBytes(dir / "real.pref", "old");
  ::chmod((dir / "real.pref").c_str(), 0644);
  fs::create_symlink("real.pref", dir / "link.pref");
  wxString error;
  ASSERT_TRUE(replacePrivateFile((dir / "link.pref").string(), "new", error)) << error;
  EXPECT_TRUE(fs::is_symlink(dir / "link.pref"));
  EXPECT_EQ(modeOf(dir / "real.pref"), 0600);
  EXPECT_EQ(readFileBytes(dir / "real.pref"), "new");
  ::umask(before);
}

TEST(SafeFileReplace, AFailedProduceLeavesTheTargetAndNoTemporaryFile) {
  const fs::path dir = scratchDir("failed");
  writeFileBytes(dir / "t.txt", "old");
  wxString error;
  EXPECT_FALSE(replaceFileWith((dir / "t.txt").string(), 0666, [](int, wxString& e) {
    e = "refused";
    return false;
  }, error));
  EXPECT_EQ(error, "refused");
  EXPECT_EQ(readFileBytes(dir / "t.txt"), "old");
  EXPECT_TRUE(hiddenEntries(dir).empty());
}

TEST(SafeFileReplace, CopiesKeptAsideGetDatedNamesThatNeverOverwriteEachOther) {
  const fs::path dir = scratchDir("aside");
  const std::string target = (dir / "prefs.pref").string();
  std::string first, second;
  wxString error;
  auto today = [] {
    char date[16];
    const std::time_t now = std::time(nullptr);
    std::strftime(date, sizeof date, "%Y-%m-%d", std::localtime(&now));
    return std::string(date);
  };
  std::string date = today();
  ASSERT_TRUE(keepCopyAside(target, "one\xFC", first, error)) << error;
  ASSERT_TRUE(keepCopyAside(target, "two", second, error)) << error;
  if (first != target + ".bak-" + date) date = today();  // midnight passed meanwhile
  EXPECT_EQ(first, target + ".bak-" + date);
  EXPECT_EQ(second, target + ".bak-" + date + "-2");
  EXPECT_EQ(readFileBytes(first), "one\xFC");
  EXPECT_EQ(readFileBytes(second), "two");
  EXPECT_EQ(modeOf(first), 0600);
}
