// Starting external programs from an argument vector, with stdin from /dev/null.
#include "core/ChildProcess.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <cstdlib>
#include <wx/string.h>

// The tests start real programs through ChildProcess, read what they print and decode the status
// from wait with the waitpid macros. Output is normally read to its end before wait, because a
// child that fills the pipe blocks until someone reads. The later tests cover ending a child
// early, waiting with a limit and letting it go.
TEST(ChildProcess, ArgumentsReachTheProgramUnchanged) {
  ChildProcess child;
  // printf repeats its format for each argument, so each comes back followed by a bar; one that
  // was split or expanded by a shell would show.
  ASSERT_TRUE(child.start({"printf", "%s|", "a b", "it's \"quoted\"", "$(touch x)", "`id`",
                           "-i", wxString(L"\u00e4\u65e5").utf8_string(), "*"}));
  EXPECT_EQ(child.readAll(),
            "a b|it's \"quoted\"|$(touch x)|`id`|-i|" + wxString(L"\u00e4\u65e5").utf8_string() +
                "|*|");
  const int status = child.wait();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(ChildProcess, StdinIsEmptyAndBothOutputsShareThePipe) {
  ChildProcess cat;
  ASSERT_TRUE(cat.start({"cat"}));
  EXPECT_EQ(cat.readAll(), "");  // would block forever on an inherited terminal
  cat.wait();

  ChildProcess shell;
  ASSERT_TRUE(shell.start({"sh", "-c", "echo out; echo err >&2"}));
  EXPECT_EQ(shell.readAll(), "out\nerr\n");
  shell.wait();
}

TEST(ChildProcess, MissingProgramDoesNotStart) {
  ChildProcess child;
  EXPECT_FALSE(child.start({"zt-no-such-program-anywhere"}));
  // With no child started there is nothing to reap, and wait says so with -1 instead of blocking.
  EXPECT_EQ(child.wait(), -1);
  EXPECT_EQ(child.readAll(), "");
}

TEST(ChildProcess, KillFromAnotherThreadEndsOnlyThatChild) {
  ChildProcess victim, bystander;
  ASSERT_TRUE(victim.start({"sleep", "30"}));
  ASSERT_TRUE(bystander.start({"sleep", "30"}));
  std::thread killer([&] { victim.kill(); });
  // The read returns once the kill closes the child's end of the pipe, whether the kill comes
  // before or during the read.
  EXPECT_EQ(victim.readAll(), "");
  const int status = victim.wait();
  killer.join();
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  // Killing after the reap touches nothing.
  victim.kill();
  // With WNOHANG, 0 means the child exists and has not ended; a child already reaped would give
  // -1.
  EXPECT_EQ(::waitpid(bystander.pid(), nullptr, WNOHANG), 0) << "the other child still runs";
}

TEST(ChildProcess, DiscardedErrorOutputStaysOutOfThePipe) {
  ChildProcess shell;
  ASSERT_TRUE(shell.start({"sh", "-c", "echo out; echo err >&2"},
                          ChildProcess::Output::StandardOnly));
  EXPECT_EQ(shell.readAll(), "out\n");
  shell.wait();
}

TEST(ChildProcess, WaitWithinTellsARunningChildFromAnEndedOne) {
  ChildProcess quick, slow;
  // Exit code 3 differs from the initial status of 0, so a status that was not filled in would be
  // noticed.
  ASSERT_TRUE(quick.start({"sh", "-c", "exit 3"}));
  int status = 0;
  ASSERT_TRUE(quick.waitWithin(5000, status));
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3);
  ASSERT_TRUE(slow.start({"sleep", "30"}));
  EXPECT_FALSE(slow.waitWithin(50, status));
}

TEST(ChildProcess, ADetachedChildOutlivesItsObject) {
  char dir[] = "/tmp/zt-detach-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string marker = std::string(dir) + "/done";
  {
    ChildProcess child;
    // With sh -c the argument after the script becomes $0, so the path needs no quoting inside the
    // script. The sleep keeps the child running past the end of this block, where its object is
    // destroyed.
    ASSERT_TRUE(child.start({"sh", "-c", "sleep 0.3; touch \"$0\"", marker}));
    child.detach();
  }
  bool seen = false;
  // 500 polls of 10 ms allow about five seconds, and the loop ends as soon as the marker appears.
  for (int i = 0; i < 500 && !seen; ++i) {
    seen = access(marker.c_str(), F_OK) == 0;
    if (!seen) usleep(10000);
  }
  EXPECT_TRUE(seen);
  unlink(marker.c_str());
  rmdir(dir);
}
