// The real program started with a proxy that lets the update check down: refusing (407,
// 502), closing without an answer, or never answering. Start-up must go on to the main
// window within 15 s, and the check must not go around the proxy.
#include "ProgramRun.h"
#include "UpdateTestSupport.h"

#include "support/TempHome.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using namespace zt::test;

namespace {

const char* const MAIN_TITLE = "Zettora v";

TEST(ProxyStart, AProxyThatLetsTheCheckDownStillLetsTheMainWindowAppearWithin15Seconds) {
  const fs::path folder = scratchDir("proxy-start");
  // The update host, where a connection that went around the proxy would be seen.
  auto around = startSilentServer(folder, TUNNEL_ONLY_HOST, 0);
  ASSERT_NE(around->port(), 0);
  const std::string updateUrl = "https://" + std::string(TUNNEL_ONLY_HOST) + ":" +
                                std::to_string(around->port()) + "/index.php?os=lin";
  for (const char* mode : {"407", "502", "close", "silent"}) {
    SCOPED_TRACE(mode);
    auto proxy = startProxy(folder, mode);
    const fs::path home = folder / (std::string("home-") + mode);
    fs::create_directories(zt::test::preferenceDir(home.string()));
    writeFileBytes(zt::test::preferenceDir(home.string()) / "prefs.pref",
                   "PROXY=127.0.0.1:" + std::to_string(proxy->port()) + "\n");

    ProgramRun run({}, {{"HOME", home.string()}, {"ZETTORA_UPDATE_URL", updateUrl}});
    const std::vector<WindowInfo> windows = run.waitForWindow(MAIN_TITLE, 15000);
    EXPECT_FALSE(windows.empty()) << run.standardError();
    EXPECT_EQ(proxy->log().size(), 1u);
    run.killNow();
  }
  EXPECT_TRUE(around->log().empty()) << around->log().front();
}

}  // namespace
