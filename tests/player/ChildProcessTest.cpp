// Starting external programs from an argument vector, with stdin from /dev/null.
#include "player/ChildProcess.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <thread>
#include <wx/string.h>

using zt::player::ChildProcess;

TEST(ChildProcess, ArgumentsReachTheProgramUnchanged) {
  ChildProcess child;
  // printf repeats its format for each further argument, so a bar follows every one and shows
  // where it ended. A shell in between would have run the substitutions, expanded the asterisk and
  // removed quotes.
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
  // The shell writes the lines one after the other into the same pipe, so their order is fixed.
  EXPECT_EQ(shell.readAll(), "out\nerr\n");
  shell.wait();
}

TEST(ChildProcess, MissingProgramDoesNotStart) {
  ChildProcess child;
  EXPECT_FALSE(child.start({"zt-no-such-program-anywhere"}));
  // With no child to wait for, both calls must return at once, with -1 and empty output.
  EXPECT_EQ(child.wait(), -1);
  EXPECT_EQ(child.readAll(), "");
}

TEST(ChildProcess, KillFromAnotherThreadEndsOnlyThatChild) {
  ChildProcess victim, bystander;
  ASSERT_TRUE(victim.start({"sleep", "30"}));
  ASSERT_TRUE(bystander.start({"sleep", "30"}));
  std::thread killer([&] { victim.kill(); });
  // Reading blocks until the sleeping child dies and its end of the pipe closes, so returning
  // early proves the kill worked.
  EXPECT_EQ(victim.readAll(), "");
  const int status = victim.wait();
  killer.join();
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  // Killing after the reap touches nothing.
  victim.kill();
  // With WNOHANG, 0 means a child that exists and has not ended.
  EXPECT_EQ(::waitpid(bystander.pid(), nullptr, WNOHANG), 0) << "the other child still runs";
}
