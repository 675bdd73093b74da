// The zoom keys of the real program as a user on a US keyboard presses them (the test
// server's keymap): plus is Shift with the '=' key there. Keys are real X key events (the X
// test extension); each zoom shows in the program's log.txt, polled until a deadline.
#include "ProgramRun.h"
#include "XKeyboard.h"

#include "support/PrivateDisplay.h"
#include "support/TestPaths.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using zt::test::pollUntil;
using zt::test::preferenceDir;
using zt::test::ProgramRun;
using zt::test::WindowInfo;

namespace {

// The zooms this run has logged: the text's font size offset after each text zoom, and the
// number of waveform zooms.
struct Zooms {
  std::vector<int> textOffsets;
  int waveform = 0;
};

Zooms loggedZooms() {
  static const std::string TEXT = "TEXTPANEL => DO ZOOM ";
  static const std::string WAVEFORM = "WAVEFORM::doZoom";
  const std::string log = zt::test::readFileBytes(preferenceDir() / "log.txt");
  Zooms zooms;
  for (size_t at = log.find(TEXT); at != std::string::npos; at = log.find(TEXT, at + 1))
    zooms.textOffsets.push_back(std::atoi(log.c_str() + at + TEXT.size()));
  for (size_t at = log.find(WAVEFORM); at != std::string::npos; at = log.find(WAVEFORM, at + 1))
    ++zooms.waveform;
  return zooms;
}

class ZoomKeysRun : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(zt::test::startWindowManager());
    fs::remove_all(preferenceDir());
    fs::create_directories(preferenceDir());
    // English, no what's-new notice, no autosave copies.
    zt::test::writeFileBytes(preferenceDir() / "prefs.pref",
                             "AUTOSAVE=0\nLANGUAGE=en\nLAST_VERSION=7.0.6\n"
                             "NEWS_HINT_VERSION=7.0.6\n");
  }

  // The main window, active, once start-up is through (its own text zoom is logged by then).
  WindowInfo activeMainWindow(ProgramRun& program) {
    WindowInfo main;
    for (const WindowInfo& w : program.waitForWindow("Zettora"))
      if (!w.transient) main = w;
    if (!main.id || !program.activate(main.id)) return {};
    return pollUntil([&] { return program.startedUp(); }) ? main : WindowInfo{};
  }

  // Presses the keys; true once the log shows exactly one more text zoom, whose font size
  // offset goes to `offset`.
  bool zoomsText(const std::string& key, const std::vector<std::string>& modifiers,
                 int* offset) {
    const size_t before = loggedZooms().textOffsets.size();
    keys.press(key, modifiers);
    Zooms after;
    const bool zoomed = pollUntil([&] {
      after = loggedZooms();
      return after.textOffsets.size() > before;
    });
    if (!zoomed || after.textOffsets.size() != before + 1) return false;
    *offset = after.textOffsets.back();
    return true;
  }
  // True when the keys zoom the text in.
  bool zoomsTextIn(const std::string& key, const std::vector<std::string>& modifiers) {
    const std::vector<int> before = loggedZooms().textOffsets;
    int offset = 0;
    return !before.empty() && zoomsText(key, modifiers, &offset) && offset > before.back();
  }
  // Presses the keys; true once the log shows one more waveform zoom.
  bool zoomsWaveform(const std::string& key, const std::vector<std::string>& modifiers) {
    const int before = loggedZooms().waveform;
    keys.press(key, modifiers);
    return pollUntil([&] { return loggedZooms().waveform == before + 1; });
  }

  zt::test::XKeyboard keys;
};

}  // namespace

TEST_F(ZoomKeysRun, PlusTypedWithShiftAndTheEqualsKeyZoomTextAndWaveformIn) {
  ProgramRun program({});
  const WindowInfo main = activeMainWindow(program);
  ASSERT_NE(main.id, 0u) << program.standardError();

  EXPECT_TRUE(zoomsTextIn("equal", {"ctrl", "shift"})) << "Ctrl+plus";
  EXPECT_TRUE(zoomsTextIn("equal", {"ctrl"})) << "Ctrl+=";
  EXPECT_TRUE(zoomsTextIn("KP_Add", {"ctrl"})) << "Ctrl with the numpad's plus";
  EXPECT_TRUE(zoomsWaveform("equal", {"alt", "shift"})) << "Alt+plus";
  EXPECT_TRUE(zoomsWaveform("equal", {"alt"})) << "Alt+=";

  program.requestClose(main.id);
  EXPECT_EQ(program.wait(), 0) << program.standardError();
}

TEST_F(ZoomKeysRun, ABindingWithShiftOnThePlusKeyKeepsItsMeaning) {
  // The default text zoom on Ctrl+Shift+=, the keys of Ctrl+plus; the editor asks for zoom
  // in before it, so only this binding's own press keeps the two apart.
  zt::test::writeFileBytes(preferenceDir() / "hotkeys.pref",
                           "TEXTZOOM_DEFAULT_KEY=CTRL+SHIFT+61\n");
  ProgramRun program({});
  const WindowInfo main = activeMainWindow(program);
  ASSERT_NE(main.id, 0u) << program.standardError();
  const std::vector<int> atStart = loggedZooms().textOffsets;
  ASSERT_FALSE(atStart.empty());

  ASSERT_TRUE(zoomsTextIn("equal", {"ctrl"})) << "Ctrl+= still zooms in";
  int offset = 0;
  EXPECT_TRUE(zoomsText("equal", {"ctrl", "shift"}, &offset));
  EXPECT_EQ(offset, atStart.back()) << "the default zoom";

  program.requestClose(main.id);
  EXPECT_EQ(program.wait(), 0) << program.standardError();
}
