// What a person sets or adds during a run is on disk soon after, so an end the program
// never sees coming loses none of it: an autotext added on the page, a hotkey captured,
// the autosave period changed and the transcript saved (the recent list) are in the
// settings files within seconds, and after a kill -9 the next start has them.
// A SIGTERM with a 4 MB transcript open writes the work first, then the settings. The
// view settings (text zoom, page width, side bar, playback volume and speed, a maximised
// window) are each on disk before the next change, and a kill keeps them all.
// Real X keys and clicks; results are read from the files, polled until a deadline.
#include "ProgramRun.h"
#include "XKeyboard.h"
#include "XPointer.h"
#include "XStacking.h"

#include "core/ChildProcess.h"

#include "support/PrivateDisplay.h"
#include "support/TempHome.h"
#include "support/TestPaths.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace fs = std::filesystem;
using zt::test::pollUntil;
using zt::test::preferenceDir;
using zt::test::ProgramRun;
using zt::test::WindowInfo;
using zt::test::XKeyboard;
using zt::test::XPointer;

namespace {

const char* const NEW_AUTOTEXT = "kept after the crash";
const char* const NEW_ABBREVIATION = "kac";
const char* const NEW_PERIOD = "7";
const char* const CAPTURED_PREFIX = "CTRL+SHIFT+";  // Ctrl+Shift+F9, held by no action

std::map<std::string, std::string> prefs() {
  return zt::test::readPrefFile(preferenceDir() / "prefs.pref");
}
std::map<std::string, std::string> hotkeys() {
  return zt::test::readPrefFile(preferenceDir() / "hotkeys.pref");
}

// All four changes of the run, as the files hold them (the saved transcript first in the
// recent list); what is missing, or empty when all are there.
std::string missingFromTheFiles(const fs::path& saved) {
  std::map<std::string, std::string> p = prefs();
  std::string missing;
  if (p["AUTOTEXT_1"] != NEW_AUTOTEXT) missing += " autotext";
  if (p["AUTOTEXT_MNEMONIC_1"] != NEW_ABBREVIATION) missing += " abbreviation";
  if (p["AUTOSAVE_TIME"] != NEW_PERIOD) missing += " autosave period";
  if (p["LAST_TRANSCRIPT_1"] != saved.string()) missing += " recent transcript";
  if (hotkeys()["PLAYPAUSE_HOTKEY"].rfind(CAPTURED_PREFIX, 0) != 0) missing += " hotkey";
  return missing;
}

// The user-interface thread's processor time in clock ticks (user and system), from
// /proc; -1 once the process is gone.
long long mainThreadTicks(pid_t pid) {
  const std::string stat = zt::test::readFileBytes(
      "/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/stat");
  const std::size_t end = stat.rfind(')');
  if (end == std::string::npos) return -1;
  std::istringstream fields(stat.substr(end + 2));
  std::string field;
  long long utime = 0, stime = 0;
  // After the name: state is field 3; utime and stime are fields 14 and 15.
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14) utime = std::stoll(field);
    if (i == 15) stime = std::stoll(field);
  }
  return utime + stime;
}

// Waits until the window has laid out the long transcript: its user-interface thread used
// at most 50 ms of processor time in a whole second. Keys and clicks given while it is
// busy reach the side bar's fields before those have moved, and letters go missing.
bool mainThreadRests(const ProgramRun& run) {
  auto since = std::chrono::steady_clock::now();
  long long ticksThen = mainThreadTicks(run.processId());
  return pollUntil(
      [&] {
        const auto now = std::chrono::steady_clock::now();
        if (now - since < std::chrono::seconds(1)) return false;
        const long long ticks = mainThreadTicks(run.processId());
        if (ticks >= 0 && ticks - ticksThen <= 5) return true;
        since = now;
        ticksThen = ticks;
        return false;
      },
      120000);
}

class SettingsKeptRun : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(zt::test::startWindowManager());
    work = fs::path(zt::test::tempHome()) / "work";
    fs::remove_all(preferenceDir());
    fs::remove_all(work);
    fs::create_directories(preferenceDir());
    fs::create_directories(work);
    // One stored autotext (so the page imports no preset), the side bar shown.
    zt::test::writeFileBytes(
        preferenceDir() / "prefs.pref",
        "AUTOSAVE=1\nAUTOSAVE_TIME=30\nAUTOTEXT_0=stored text\nAUTOTEXT_MNEMONIC_0=st\n"
        "LANGUAGE=en\nLAST_VERSION=7.0.6\nNEWS_HINT_VERSION=7.0.6\nSHOW_BAR_LEFT=1\n"
        "WINDOW_HEIGHT=720\nWINDOW_MAXIMIZED=0\nWINDOW_WIDTH=1024\n");
  }

  WindowInfo mainWindow(ProgramRun& run) {
    WindowInfo main;
    for (const WindowInfo& w : run.waitForWindow("Zettora"))
      if (!w.transient && zt::test::isTitled(w, "Zettora")) main = w;
    return main;
  }

  unsigned long dialogOver(ProgramRun& run) {
    for (const WindowInfo& w : run.windows())
      if (w.transient) return w.id;
    return 0;
  }

  // A click at a point of the main window's client area, where the window stands now (it
  // is placed again once mapped), once the window manager has let it through.
  void clickAt(ProgramRun& run, const WindowInfo& main, int x, int y) {
    WindowInfo now = main;
    for (const WindowInfo& w : run.windows())
      if (w.id == main.id) now = w;
    pointer.moveTo(now.x + x, now.y + y);
    pointer.press();
    pointer.release();
    ASSERT_TRUE(pollUntil([&] { return !pointer.anyButtonDown(); }));
  }

  // The changes a person makes, each by real keys and clicks and each waited for in the
  // files, where it must be within seconds; then the open transcript is saved with Ctrl+S.
  void changeEverything(ProgramRun& run, const WindowInfo& main) {
    ASSERT_TRUE(pollUntil([&] { return run.startedUp(); }, 120000)) << run.standardError();
    ASSERT_TRUE(run.activate(main.id));
    // The autosave period: Alt+P puts the focus into the side bar's first page; Tab walks
    // past the speaker rows and the formatting and time-stamp pages to the period field
    // (the 32nd stop), Return takes the number.
    keys.press("p", {"alt"});
    for (int i = 0; i < 32; ++i) keys.press("Tab");
    for (int i = 0; i < 3; ++i) keys.press("BackSpace");
    keys.type(NEW_PERIOD);
    keys.press("Return");
    ASSERT_TRUE(pollUntil([] { return prefs()["AUTOSAVE_TIME"] == NEW_PERIOD; }, 10000));
    // The hotkey: the first key field (the 35th stop) takes Ctrl+Shift+F9.
    keys.press("p", {"alt"});
    for (int i = 0; i < 35; ++i) keys.press("Tab");
    keys.press("F9", {"ctrl", "shift"});
    ASSERT_TRUE(pollUntil(
        [] { return hotkeys()["PLAYPAUSE_HOTKEY"].rfind(CAPTURED_PREFIX, 0) == 0; }, 10000));
    // The autotext: a letter typed into the empty row below the stored one makes it a row
    // of its own, whose field then takes the whole text with Return. Typed in one go, the
    // letters after the first can reach the field before it has moved into the new row
    // (and a Return among them the empty row, which ignores it): the field is chosen and
    // filled again until the text is taken.
    clickAt(run, main, AUTOTEXT_TEXT_X, AUTOTEXT_NEW_ROW_Y);
    keys.type("k");
    // The new row is placed and the list scrolled before the next click aims at it.
    ASSERT_TRUE(mainThreadRests(run)) << run.standardError();
    const auto textTaken = [] { return prefs()["AUTOTEXT_1"] == NEW_AUTOTEXT; };
    for (int attempt = 0; attempt < 3 && !textTaken(); ++attempt) {
      clickAt(run, main, AUTOTEXT_TEXT_X, AUTOTEXT_NEW_ROW_Y);
      keys.press("a", {"ctrl"});
      keys.type(NEW_AUTOTEXT);
      keys.press("Return");
      pollUntil(textTaken, 5000);
    }
    ASSERT_TRUE(textTaken()) << prefs()["AUTOTEXT_1"] << "\nPREFS:\n" << zt::test::readFileBytes(preferenceDir() / "prefs.pref");
    // The abbreviation's field, likewise chosen and filled again until it is taken; leaving
    // the field takes it.
    const auto abbreviationTaken = [] {
      return prefs()["AUTOTEXT_MNEMONIC_1"] == NEW_ABBREVIATION;
    };
    for (int attempt = 0; attempt < 3 && !abbreviationTaken(); ++attempt) {
      clickAt(run, main, AUTOTEXT_ABBREVIATION_X, AUTOTEXT_NEW_ROW_Y);
      keys.press("a", {"ctrl"});
      keys.type(NEW_ABBREVIATION);
      keys.press("Tab");
      pollUntil(abbreviationTaken, 5000);
    }
    ASSERT_TRUE(abbreviationTaken()) << prefs()["AUTOTEXT_MNEMONIC_1"];
    // The transcript, typed into and saved.
    clickAt(run, main, EDITOR_X, EDITOR_Y);
    keys.press("End", {"ctrl"});
    keys.type(" typed words");
    keys.press("s", {"ctrl"});
    ASSERT_TRUE(pollUntil([&] {
      return zt::test::readFileBytes(transcript).find("typed words") != std::string::npos;
    }, 60000)) << "not saved";
  }

  // The next start has them: it reads the files and, closed, writes back what it holds.
  void expectTheNextStartHasEverything() {
    ProgramRun next({});
    const WindowInfo main = mainWindow(next);
    ASSERT_NE(main.id, 0u) << next.standardError();
    next.requestClose(main.id);
    EXPECT_EQ(next.wait(), 0) << next.standardError();
    EXPECT_EQ(missingFromTheFiles(transcript), "");
  }

  // Where the autotext page's empty row and the editor lie in the client area of a
  // 1024 x 720 window with the side bar shown.
  static constexpr int AUTOTEXT_ABBREVIATION_X = 756;
  static constexpr int AUTOTEXT_TEXT_X = 871;
  static constexpr int AUTOTEXT_NEW_ROW_Y = 487;
  static constexpr int EDITOR_X = 540;
  static constexpr int EDITOR_Y = 300;

  fs::path work;
  fs::path transcript;  // opened from the command line, saved with Ctrl+S
  XKeyboard keys;
  XPointer pointer;
};

// Writes a transcript of about four megabytes with the benchmarks' generator.
fs::path fourMegabyteTranscript(const fs::path& folder) {
  const fs::path file = folder / "long.txt";
  ChildProcess generator;
  EXPECT_TRUE(generator.start({"python3", ZT_TRANSCRIPT_GENERATOR, file.string(), "--hours",
                               "45"}));
  generator.readAll();
  const int status = generator.wait();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  return file;
}

}  // namespace

TEST_F(SettingsKeptRun, WithinSecondsOfTheChangesAKillLosesNoneOfThem) {
  transcript = work / "kept.txt";
  zt::test::writeFileBytes(transcript, "start\n");
  {
    ProgramRun run({"-T", transcript.string()});
    const WindowInfo main = mainWindow(run);
    ASSERT_NE(main.id, 0u) << run.standardError();
    changeEverything(run, main);
    if (HasFatalFailure()) return;
    EXPECT_TRUE(pollUntil([&] { return missingFromTheFiles(transcript).empty(); }, 10000))
        << "not on disk:" << missingFromTheFiles(transcript) << "\n" << run.standardError();
    run.killNow();
  }
  expectTheNextStartHasEverything();
}

TEST_F(SettingsKeptRun, EachViewSettingIsOnDiskBeforeTheNextChangeAndAKillKeepsThem) {
  zt::test::writeFileBytes(
      preferenceDir() / "prefs.pref",
      "AUTOSAVE=1\nAUTOSAVE_TIME=30\nAUTOTEXT_0=stored text\nAUTOTEXT_MNEMONIC_0=st\n"
      "LANGUAGE=en\nLAST_VERSION=7.0.6\nNEWS_HINT_VERSION=7.0.6\nPLAYER_RATE=100\n"
      "PLAYER_VOL=100\nSHOW_BAR_LEFT=0\nTEXTZOOMLEVEL=0\n"
      "WINDOW_HEIGHT=720\nWINDOW_MAXIMIZED=0\nWINDOW_WIDTH=1024\n");
  struct Change {
    const char* what;
    std::function<void(ProgramRun&, const WindowInfo&)> make;
    const char* key;
    const char* value;  // null: any value other than the one before
  };
  // Each changed key starts from a stored value: a key missing from the file would first
  // appear with its unchanged value, which the start may write at any time.
  const auto press = [this](const char* key, std::vector<std::string> modifiers) {
    return [this, key, modifiers](ProgramRun&, const WindowInfo&) { keys.press(key, modifiers); };
  };
  const std::vector<Change> changes = {
      {"text zoom", press("equal", {"ctrl"}), "TEXTZOOMLEVEL", nullptr},
      {"playback volume", press("Up", {"alt"}), "PLAYER_VOL", nullptr},
      {"playback speed", press("Right", {"alt"}), "PLAYER_RATE", nullptr},
      {"static page width", press("F12", {}), "STATIC_PAGE_WIDTH", "1"},
      {"side bar shown", press("p", {"alt"}), "SHOW_BAR_LEFT", "1"},
      {"window maximised",
       [](ProgramRun&, const WindowInfo& main) { zt::test::requestMaximized(main.id); },
       "WINDOW_MAXIMIZED", "1"},
  };
  std::map<std::string, std::string> expected;
  {
    ProgramRun run({});
    const WindowInfo main = mainWindow(run);
    ASSERT_NE(main.id, 0u) << run.standardError();
    ASSERT_TRUE(pollUntil([&] { return run.startedUp(); }, 60000)) << run.standardError();
    ASSERT_TRUE(run.activate(main.id));
    for (const Change& change : changes) {
      const std::string before = prefs()[change.key];
      change.make(run, main);
      std::string now;
      EXPECT_TRUE(pollUntil([&] {
        now = prefs()[change.key];
        return change.value ? now == change.value : now != before;
      }, 10000)) << change.what << ": " << change.key << " holds \"" << now << "\" on disk";
      expected[change.key] = now;
    }
    run.killNow();
  }
  std::map<std::string, std::string> kept = prefs();
  for (const auto& [key, value] : expected)
    EXPECT_EQ(kept[key], value) << key << " after the kill";
}

TEST_F(SettingsKeptRun, ASigtermWithALongTranscriptOpenKeepsTheWorkAndTheSettings) {
  transcript = fourMegabyteTranscript(work);
  ASSERT_GE(fs::file_size(transcript), 4000000u);
  {
    ProgramRun run({"-T", transcript.string()});
    const WindowInfo main = mainWindow(run);
    ASSERT_NE(main.id, 0u) << run.standardError();
    ASSERT_TRUE(mainThreadRests(run)) << run.standardError();
    changeEverything(run, main);
    if (HasFatalFailure()) return;
    // Unsaved work at the end: the signal's first task.
    keys.type(" after the save");
    keys.press("s", {"ctrl", "shift"});  // a dialog shows once the typing is handled
    unsigned long dialog = 0;
    ASSERT_TRUE(pollUntil([&] { return (dialog = dialogOver(run)) != 0; }));
    keys.press("Escape");
    ASSERT_TRUE(pollUntil([&] { return dialogOver(run) == 0; }));
    run.sendSignal(SIGTERM);
    const int status = run.wait(60000);
    EXPECT_TRUE(status == 0 || status == 128 + SIGTERM) << status << run.standardError();
    EXPECT_EQ(missingFromTheFiles(transcript), "") << run.standardError();
    // The autosave copy holds what was typed after the save.
    bool copied = false;
    for (const auto& entry : fs::directory_iterator(preferenceDir() / "autosave"))
      if (entry.path().extension() == ".txt" &&
          zt::test::readFileBytes(entry.path()).find("after the save") != std::string::npos)
        copied = true;
    EXPECT_TRUE(copied) << "no autosave copy with the unsaved words";
  }
  expectTheNextStartHasEverything();
}
