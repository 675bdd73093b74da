// The real program's main window seen from outside: its title before any medium, its size
// at least 1024 x 720 also when a smaller size was stored, the side bar's visibility kept
// across a run, what a person's clicks and keys in the side bar leave in the files, and
// the recent transcripts after the work of a killed run was recovered.
#include "ProgramRun.h"

#include "core/CrashGuard.h"
#include "support/PrivateDisplay.h"
#include "support/TempHome.h"
#include "support/TestPaths.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>

extern char** environ;

namespace fs = std::filesystem;
using zt::test::pollUntil;
using zt::test::preferenceDir;
using zt::test::ProgramRun;
using zt::test::WindowInfo;

namespace {
const char* const START_TITLE = "00:00:00-0 / 00:00:00-0 -  Zettora v7.0.6";


std::string prefValue(const std::string& key) {
  return zt::test::readPrefFile(preferenceDir() / "prefs.pref")[key];
}

// Starts with the given stored settings, returns the main window as seen, then closes it.
WindowInfo startAndClose(const std::string& prefs) {
  fs::remove_all(preferenceDir());
  fs::create_directories(preferenceDir());
  if (!prefs.empty()) zt::test::writeFileBytes(preferenceDir() / "prefs.pref", prefs);
  ProgramRun run({});
  WindowInfo main;
  for (const WindowInfo& w : run.waitForWindow(START_TITLE))
    if (w.title == START_TITLE && !w.transient) main = w;
  EXPECT_NE(main.id, 0u) << run.standardError();
  if (main.id) run.requestClose(main.id);
  EXPECT_EQ(run.wait(), 0) << run.standardError();
  return main;
}

std::vector<std::string> lines(const std::string& bytes) {
  std::vector<std::string> result;
  std::istringstream in(bytes);
  for (std::string line; std::getline(in, line);) result.push_back(line);
  return result;
}

// Real X input as a person gives it: xdotool's keys and clicks go through XTest.
void xdotool(std::vector<std::string> args) {
  args.insert(args.begin(), "xdotool");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  ASSERT_EQ(posix_spawnp(&pid, "xdotool", nullptr, nullptr, argv.data(), environ), 0);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_EQ(status, 0) << args[1];
}

// The dialog over the main window, or 0.
unsigned long dialogOf(ProgramRun& run) {
  for (const WindowInfo& w : run.windows())
    if (w.transient) return w.id;
  return 0;
}

class MainWindowRun : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(zt::test::startWindowManager()); }
};
}  // namespace

TEST_F(MainWindowRun, AStoredSmallWindowOpensAtTheMinimumSize) {
  const WindowInfo main =
      startAndClose("LANGUAGE=en\nWINDOW_HEIGHT=600\nWINDOW_MAXIMIZED=0\nWINDOW_WIDTH=800\n");
  // The size is the outer one, the window manager's frame included.
  EXPECT_EQ(main.frameLeft + main.width + main.frameRight, 1024);
  EXPECT_EQ(main.frameTop + main.height + main.frameBottom, 720);
  EXPECT_FALSE(main.maximized);
  EXPECT_EQ(prefValue("WINDOW_WIDTH"), "1024");
  EXPECT_EQ(prefValue("WINDOW_HEIGHT"), "720");
}

TEST_F(MainWindowRun, SideBarVisibilityIsKeptAcrossARun) {
  for (const char* shown : {"1", "0"}) {
    startAndClose(std::string("LANGUAGE=en\nSHOW_BAR_LEFT=") + shown + "\n");
    EXPECT_EQ(prefValue("SHOW_BAR_LEFT"), shown);
    EXPECT_EQ(prefValue("LAST_VERSION"), "7.0.6");
  }
}

TEST_F(MainWindowRun, ClosingTheBarAndOneCaptureReachTheFiles) {
  const std::string prefs =
      "LANGUAGE=en\nSHOW_BAR_LEFT=1\nLAST_VERSION=7.0.6\nNEWS_HINT_VERSION=7.0.6\n";
  startAndClose(prefs);
  const std::vector<std::string> before =
      lines(zt::test::readFileBytes(preferenceDir() / "hotkeys.pref"));
  ASSERT_FALSE(before.empty());

  {
    ProgramRun run({});
    WindowInfo main;
    for (const WindowInfo& w : run.waitForWindow(START_TITLE))
      if (w.title == START_TITLE && !w.transient) main = w;
    ASSERT_NE(main.id, 0u) << run.standardError();
    // Alt+P puts the focus into the bar's first page; Tab walks past the speaker rows and
    // the formatting, time-stamp and backup pages to the first key field (the 35th stop),
    // whose capture takes Ctrl+Shift+F9 (held by no action).
    xdotool({"key", "alt+p"});
    for (int i = 0; i < 35; ++i) xdotool({"key", "Tab"});
    // Pressed and released in the order a person does: the modifiers stay down until the
    // named key is up.
    xdotool({"keydown", "ctrl", "keydown", "shift", "keydown", "F9", "keyup", "F9", "keyup",
             "shift", "keyup", "ctrl"});
    // The tool bar's first button closes the bar; the close request follows at once, so on
    // a busy machine the click is still queued in the program when the close arrives, and
    // the bar's state stored must still be the one after the click. The window is placed
    // again once it is mapped, so where it lies is read now.
    for (const WindowInfo& w : run.windows())
      if (w.id == main.id) main = w;
    xdotool({"mousemove", std::to_string(main.x + 48), std::to_string(main.y + 44), "click", "1"});
    run.requestClose(main.id);
    ASSERT_EQ(run.wait(), 0) << run.standardError();
  }

  EXPECT_EQ(prefValue("SHOW_BAR_LEFT"), "0");
  const std::vector<std::string> after =
      lines(zt::test::readFileBytes(preferenceDir() / "hotkeys.pref"));
  ASSERT_EQ(after.size(), before.size());
  std::vector<std::string> changed;
  for (size_t i = 0; i < after.size(); ++i)
    if (after[i] != before[i]) changed.push_back(after[i]);
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(changed[0].rfind("PLAYPAUSE_HOTKEY=CTRL+SHIFT+", 0), 0u) << changed[0];
}

TEST_F(MainWindowRun, AfterRecoveringACommandLineTranscriptTheRecentListNamesItNotTheCopy) {
  fs::remove_all(preferenceDir());
  fs::create_directories(preferenceDir());
  const fs::path autosaveDir = preferenceDir() / "autosave";
  zt::test::writeFileBytes(preferenceDir() / "prefs.pref",
                           "AUTOSAVE=1\nAUTOSAVE_TIME=1\nLANGUAGE=en\nLAST_VERSION=7.0.6\n"
                           "NEWS_HINT_VERSION=7.0.6\n");
  const fs::path transcript = zt::test::scratchDir("recovered-recent") / "interview.txt";
  zt::test::writeFileBytes(transcript, "Hello\n");
  // A sub-second autosave period, so the killed run has a copy to offer.
  const std::map<std::string, std::string> env{{"ZETTORA_AUTOSAVE_MS", "200"}};

  {
    ProgramRun first({"-T", transcript.string()}, env);
    WindowInfo main;
    for (const WindowInfo& w : first.waitForWindow("Zettora"))
      if (!w.transient) main = w;
    ASSERT_NE(main.id, 0u) << first.standardError();
    ASSERT_TRUE(first.activate(main.id));
    xdotool({"key", "ctrl+End", "space", "w", "o", "r", "d"});
    const fs::path lock = autosaveDir / (std::to_string(first.processId()) + ".lock");
    ASSERT_TRUE(pollUntil([&] {
      const fs::path copy = CrashGuard::read("LAST_SAVE", lock);
      return copy.parent_path() == autosaveDir && copy.extension() == ".rtf";
    })) << "no autosave copy was recorded\n" << first.standardError();
    first.killNow();
  }

  ProgramRun second({}, env);
  ASSERT_TRUE(pollUntil([&] {
    const unsigned long question = dialogOf(second);
    return question != 0 && second.hasInputFocus(question);
  })) << "no recovery question\n" << second.standardError();
  xdotool({"key", "space"});  // yes
  const fs::path lock = autosaveDir / (std::to_string(second.processId()) + ".lock");
  ASSERT_TRUE(pollUntil([&] { return fs::exists(lock) && dialogOf(second) == 0; }))
      << second.standardError();
  // The lock of this run names the user's file as the project, so a second crash keeps it.
  EXPECT_EQ(CrashGuard::read("LAST_PROJECT", lock), transcript.string());

  // The recovered work is unsaved: closing asks, and "No" (the second button) ends the run.
  WindowInfo main;
  for (const WindowInfo& w : second.windows())
    if (!w.transient && zt::test::isTitled(w, "Zettora")) main = w;
  ASSERT_NE(main.id, 0u);
  second.sendClose(main.id);
  ASSERT_TRUE(pollUntil([&] {
    const unsigned long question = dialogOf(second);
    return question != 0 && second.hasInputFocus(question);
  })) << "no save question\n" << second.standardError();
  xdotool({"key", "Tab", "space"});
  ASSERT_EQ(second.wait(), 0) << second.standardError();

  EXPECT_EQ(prefValue("LAST_TRANSCRIPT_1"), transcript.string());
  EXPECT_EQ(prefValue("LAST_TRANSCRIPT_2"), "") << "the autosave copy is listed";
}
