// The real program's main window seen from outside: its title before any medium, its size
// at least 1024 x 720 also when a smaller size was stored, and the side bar's visibility
// kept across a run.
#include "ProgramRun.h"

#include "support/PrivateDisplay.h"
#include "support/TempHome.h"
#include "support/TestPaths.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using zt::test::ProgramRun;
using zt::test::WindowInfo;

namespace {
const char* const START_TITLE = "00:00:00-0 / 00:00:00-0 -  Zettora v7.0.6";

fs::path preferenceDir() { return fs::path(zt::test::tempHome()) / ".Zettora"; }

std::string prefValue(const std::string& key) {
  const std::string bytes = zt::test::readFileBytes(preferenceDir() / "prefs.pref");
  const std::string needle = key + "=";
  size_t at = bytes.rfind("\n" + needle);
  if (bytes.rfind(needle, 0) == 0) at = 0;
  else if (at != std::string::npos) ++at;
  else return "";
  const size_t end = bytes.find('\n', at);
  return bytes.substr(at + needle.size(), end - at - needle.size());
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
