// Crash recovery between real processes: the lock file of an instance that still runs
// survives the start of another instance, found through /proc.
#include "core/CrashGuard.h"
#include "core/ProcessList.h"
#include "support/TestPaths.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;
using zt::test::readFileBytes;
using zt::test::scratchDir;
using zt::test::setModifiedTime;
using zt::test::writeFileBytes;

namespace {

// An instance of the helper program with pipes to its input and output.
class Instance {
 public:
  // The helper program started as `program` (a path to it or a link to it) with
  // `commandName` as its argv[0].
  Instance(const std::string& commandName, const std::string& mode, const fs::path& lockDir,
           const std::string& program = ZT_INSTANCE_HELPER) {
    int in[2], out[2];
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    const std::string env = "ZT_LOCK_DIR=" + lockDir.string();
    std::vector<char*> envp;
    for (char** e = environ; *e; ++e) envp.push_back(*e);
    envp.push_back(const_cast<char*>(env.c_str()));
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(commandName.c_str()), const_cast<char*>(mode.c_str()),
                    nullptr};
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data()) != 0)
      pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    input = in[1];
    output = ::fdopen(out[0], "r");
  }

  ~Instance() {
    closeInput();
    if (output) std::fclose(output);
    if (pid > 0) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
    }
  }

  std::string readLine() {
    char line[4096];
    if (!output || !std::fgets(line, sizeof line, output)) return {};
    std::string s(line);
    if (!s.empty() && s.back() == '\n') s.pop_back();
    return s;
  }

  std::string readAll() {
    std::string all, line;
    while (!(line = readLine()).empty()) all += line + "\n";
    return all;
  }

  void closeInput() {
    if (input >= 0) ::close(input);
    input = -1;
  }

  int wait() {
    int status = 0;
    if (pid <= 0 || ::waitpid(pid, &status, 0) != pid) return -1;
    pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  pid_t pid = -1;
  int input = -1;
  FILE* output = nullptr;
};

// A pid that no process can have (above the kernel's largest pid_max).
constexpr const char* kCrashedLock = "2147483000.lock";

class CrashGuardInstancesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    writeFileBytes(dir / kCrashedLock, "LAST_SAVE=/crashed/work.rtf\n");
    setModifiedTime(dir / kCrashedLock, 1600000000);
  }
  fs::path dir = scratchDir("autosave");
};

TEST_F(CrashGuardInstancesTest, ARunningInstancesLockFileSurvivesTheStartOfAnother) {
  Instance running("zettora", "hold", dir);
  ASSERT_GT(running.pid, 0);
  const std::string ready = running.readLine();
  ASSERT_EQ("ready " + std::to_string(running.pid), ready);
  const fs::path runningLock = dir / (std::to_string(running.pid) + ".lock");
  ASSERT_EQ("LAST_SAVE=/live/work.rtf\nMEDIA_POS=5\n", readFileBytes(runningLock));

  // The running instance's file is the newest; only the crashed one may be offered.
  Instance starting("/usr/bin/Zettora --no-files", "start", dir);
  const std::string output = starting.readAll();
  EXPECT_EQ(0, starting.wait());
  EXPECT_EQ("asked LOAD_LAST_PROJECT\nrecovered /crashed/work.rtf\ndone\n", output);
  EXPECT_FALSE(fs::exists(dir / kCrashedLock));
  EXPECT_EQ("LAST_SAVE=/live/work.rtf\nMEDIA_POS=5\n", readFileBytes(runningLock));

  // The running instance ends normally and takes its lock file along.
  running.closeInput();
  EXPECT_EQ(0, running.wait());
  EXPECT_FALSE(fs::exists(runningLock));
}

// Instances are told by their executable, not by their name: started through links with
// other names and with command lines that never mention the program, they still find
// themselves and each other.
TEST_F(CrashGuardInstancesTest, InstancesStartedThroughRenamedLinksFindThemselvesAndEachOther) {
  const fs::path links = scratchDir("links");
  fs::create_symlink(ZT_INSTANCE_HELPER, links / "transcriber");
  fs::create_symlink(ZT_INSTANCE_HELPER, links / "other-name");

  Instance running("transcriber", "hold", dir, (links / "transcriber").string());
  ASSERT_EQ("ready " + std::to_string(running.pid), running.readLine());
  const fs::path runningLock = dir / (std::to_string(running.pid) + ".lock");

  Instance starting("some-wrapper --no-files", "start", dir, (links / "other-name").string());
  EXPECT_EQ("asked LOAD_LAST_PROJECT\nrecovered /crashed/work.rtf\ndone\n", starting.readAll());
  EXPECT_EQ(0, starting.wait());
  EXPECT_FALSE(fs::exists(dir / kCrashedLock));
  EXPECT_TRUE(fs::exists(runningLock));
  running.closeInput();
  EXPECT_EQ(0, running.wait());
}

// Another program that merely has the name in its command line is no instance: the list
// holds the processes of this executable only.
TEST(ProcessListTest, TheListHoldsThisProcessAndNoOtherProgramNamedLikeIt) {
  const std::vector<int> pids = ProcessList::current().runningInstances();
  EXPECT_NE(std::find(pids.begin(), pids.end(), static_cast<int>(::getpid())), pids.end());
  const pid_t sleeper = ::fork();
  ASSERT_GE(sleeper, 0);
  if (sleeper == 0) {
    ::execlp("sleep", "zettora", "30", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  bool listed = true;
  for (int i = 0; i < 50 && listed; ++i) {
    // Until exec has happened the child still runs this test's executable.
    ::usleep(20000);
    const std::vector<int> now = ProcessList::current().runningInstances();
    listed = std::find(now.begin(), now.end(), static_cast<int>(sleeper)) != now.end();
  }
  ::kill(sleeper, SIGKILL);
  ::waitpid(sleeper, nullptr, 0);
  EXPECT_FALSE(listed);
}

}  // namespace
