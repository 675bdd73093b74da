// The real program, started and closed from outside as a user's desktop would do it.
#include "ProgramRun.h"

#include "core/AppGlobals.h"
#include "core/PreferenceManager.h"
#include "app/ZtApp.h"
#include "core/Fonts.h"
#include "support/GuiTestHelpers.h"
#include "support/PrivateDisplay.h"
#include "support/TempHome.h"
#include "support/TestPaths.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <set>
#include <sys/stat.h>
#include <thread>
#include <wx/display.h>
#include <wx/uiaction.h>

namespace fs = std::filesystem;
using zt::test::pollUntil;
using zt::test::preferenceDir;
using zt::test::ProgramRun;
using zt::test::readPrefFile;
using zt::test::WindowInfo;

namespace {
const char* const USAGE =
#include "ExpectedUsage.inc"
    ;


std::vector<std::string> splitLines(const std::string& text, const std::string& end) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t at; (at = text.find(end, start)) != std::string::npos; start = at + end.size())
    lines.push_back(text.substr(start, at - start));
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

// log.txt lines without the time stamp in front of each.
std::vector<std::string> logLines() {
  std::string bytes = zt::test::readFileBytes(preferenceDir() / "log.txt");
  std::vector<std::string> lines;
  for (const std::string& line : splitLines(bytes, "\r\n")) {
    size_t colon = line.find(": ");
    lines.push_back(colon == std::string::npos ? line : line.substr(colon + 2));
  }
  return lines;
}

bool containsInOrder(const std::vector<std::string>& lines,
                     const std::vector<std::string>& wanted) {
  auto at = lines.begin();
  for (const std::string& w : wanted) {
    at = std::find(at, lines.end(), w);
    if (at == lines.end()) return false;
    ++at;
  }
  return true;
}

void expectSortedLines(const fs::path& file) {
  std::string bytes = zt::test::readFileBytes(file);
  ASSERT_FALSE(bytes.empty()) << file;
  EXPECT_EQ(bytes.back(), '\n') << file;
  std::vector<std::string> lines = splitLines(bytes, "\n");
  EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end())) << file;
  EXPECT_EQ(bytes.find('\r'), std::string::npos) << file;
}

int mode(const fs::path& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return -1;
  return st.st_mode & 07777;
}

// The settings a first start must leave behind: every registered default, plus what
// start-up adds itself.
std::map<std::string, std::string> expectedFirstStartPrefs() {
  fs::path scratch = zt::test::scratchDir("defaults");
  Fonts::initFonts();  // the default editor font is taken from them
  PreferenceManager* saved = mainPrefs;
  mainPrefs = new PreferenceManager(wxFileName(scratch.string(), "prefs.pref"));
  ZtApp::initSimplePrefs();
  mainPrefs->Save();
  delete mainPrefs;
  mainPrefs = saved;
  std::map<std::string, std::string> values = readPrefFile(scratch / "prefs.pref");
  const std::string dir = preferenceDir().string();
  values["PREFERENCE_PATH"] = dir;
  values["AUTOSAVE_DIR"] = dir + "/autosave";
  values["PRESETS_COPIED"] = "1";
  values["LAST_PATH_AUTOTEXT"] = dir + "/presets";
  values["LAST_VERSION"] = "7.0.6";
  values["LANGUAGE"] = "en";  // chosen in the first-start dialog
  // The what's-new notice of a first start, closed before the main window.
  values["NEWS_HINT_VERSION"] = "7.0.6";
  // The default size is below the window's minimum, which it grows to and keeps.
  values["WINDOW_WIDTH"] = "1024";
  values["WINDOW_HEIGHT"] = "720";
  return values;
}

// The main window's title ends in the program's name and version; the media window's title
// holds the name too.
const char* const MAIN_TITLE = "Zettora v";

// Starts the program, waits for its main window and closes it like the window manager's
// close button; returns the exit status.
int startAndClose(const std::vector<std::string>& args, WindowInfo* seen = nullptr,
                  std::string* standardError = nullptr,
                  const std::function<bool(const WindowInfo&)>& settled = {}) {
  ProgramRun run(args);
  std::vector<WindowInfo> windows = run.waitForWindow(MAIN_TITLE, 20000, settled);
  EXPECT_FALSE(windows.empty()) << run.standardError();
  unsigned long main = 0;
  for (const WindowInfo& w : windows)
    if (zt::test::isTitled(w, MAIN_TITLE) && !w.transient) {
      if (seen) *seen = w;
      main = w.id;
    }
  // Files named on the command line open once the window is up, a file that cannot be
  // opened with a message the window waits behind, and the what's-new notice follows:
  // the messages are closed as they come until start-up is through.
  const auto startedUp = [] {
    const std::vector<std::string> lines = logLines();
    return std::find(lines.begin(), lines.end(), "START-UP DONE") != lines.end();
  };
  for (int step = 0; main != 0 && step < 100 && run.running() && !startedUp(); ++step) {
    for (const WindowInfo& w : run.windows())
      if (w.transient) run.sendClose(w.id);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  if (main != 0) run.requestClose(main);
  int status = run.wait();
  if (standardError) *standardError = run.standardError();
  return status;
}

// Answers the first-start language dialog as a user at the keyboard: it must hold the
// keyboard focus, with no other window of the program on screen. Tab steps from
// "Deutsch" to "English", Return chooses it.
void chooseEnglishAtFirstStart(ProgramRun& run) {
  const WindowInfo dialog = run.waitForLanguageDialog();
  ASSERT_NE(dialog.id, 0u) << run.standardError();
  const std::vector<WindowInfo> windows = run.windows();
  ASSERT_EQ(windows.size(), 1u) << "the language is asked before any other window shows";
  ASSERT_TRUE(pollUntil([&] { return run.hasInputFocus(dialog.id); }))
      << "the language dialog never got the keyboard focus";
  wxUIActionSimulator keys;
  keys.Char(WXK_TAB);
  zt::test::pumpEvents(100);
  keys.Char(WXK_RETURN);
  zt::test::pumpEvents(100);
}

class Startup : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(zt::test::startWindowManager());
    umask(022);
    // Every case starts as a first start: the cases share this process's HOME, and what
    // one run of the program left there would change what the next one does.
    fs::remove_all(preferenceDir());
    fs::remove_all(fs::path(zt::test::tempHome()) / "elsewhere");
  }
};

std::vector<fs::path> copiesKeptAside(const fs::path& file) {
  std::vector<fs::path> copies;
  const std::string prefix = file.filename().string() + ".bak-";
  for (const auto& entry : fs::directory_iterator(file.parent_path()))
    if (entry.path().filename().string().rfind(prefix, 0) == 0) copies.push_back(entry.path());
  return copies;
}
}  // namespace

TEST_F(Startup, HelpPrintsTheUsageAndEndsWithoutReadingOrWritingPreferences) {
  fs::create_directories(preferenceDir());
  const std::string storedPrefs = "LANGUAGE=en\nWINDOW_WIDTH=777\n";
  zt::test::writeFileBytes(preferenceDir() / "prefs.pref", storedPrefs);
  zt::test::writeFileBytes(preferenceDir() / "log.txt", "old log\r\n");

  for (const char* help : {"-h", "--help"}) {
    std::string err;
    EXPECT_EQ(zt::test::runToEnd({help}, &err), 255) << help;
    EXPECT_EQ(err, USAGE) << help;
    EXPECT_EQ(zt::test::readFileBytes(preferenceDir() / "prefs.pref"), storedPrefs);
    EXPECT_FALSE(fs::exists(preferenceDir() / "hotkeys.pref"));
    EXPECT_FALSE(fs::exists(preferenceDir() / "autosave"));
    EXPECT_EQ(logLines(), std::vector<std::string>{"------------Zt started-----------------"});
  }
}

TEST_F(Startup, FirstStartAsksForTheLanguageCreatesTheFoldersAndLeavesExactlyTheDefaults) {
  std::string err;
  {
    ProgramRun run({}, {}, zt::test::FirstStartLanguage::Asked);
    chooseEnglishAtFirstStart(run);
    std::vector<WindowInfo> windows = run.waitForWindow("Zettora");
    ASSERT_FALSE(windows.empty()) << run.standardError();
    for (const WindowInfo& w : windows)
      if (zt::test::isTitled(w, "Zettora") && !w.transient) run.requestClose(w.id);
    ASSERT_EQ(run.wait(), 0) << run.standardError();
  }

  EXPECT_EQ(mode(preferenceDir()), 0711);
  EXPECT_EQ(mode(preferenceDir() / "autosave"), 0700);
  EXPECT_EQ(mode(preferenceDir() / "presets"), 0711);

  expectSortedLines(preferenceDir() / "prefs.pref");
  std::map<std::string, std::string> stored = readPrefFile(preferenceDir() / "prefs.pref");
  std::map<std::string, std::string> expected = expectedFirstStartPrefs();
  for (const auto& [key, value] : expected) {
    auto found = stored.find(key);
    if (found == stored.end())
      ADD_FAILURE() << "missing " << key;
    else
      EXPECT_EQ(found->second, value) << key;
  }
  // The first start fills the empty autotext list from the built-in preset.
  EXPECT_EQ(stored["AUTOTEXT_0"], "(inaudible)");
  for (const auto& [key, value] : stored)
    if (key.rfind("AUTOTEXT_", 0) != 0) {
      EXPECT_EQ(expected.count(key), 1u) << "unexpected " << key << "=" << value;
    }
  expectSortedLines(preferenceDir() / "hotkeys.pref");
  // Closing the main window writes the (still empty) media association list.
  EXPECT_EQ(zt::test::readFileBytes(preferenceDir() / "transcript-media.assoc"), "[]");

  std::vector<std::string> lines = logLines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "------------Zt started-----------------");
  EXPECT_EQ(lines.back(), "OnExit() - DONE");
  EXPECT_TRUE(containsInOrder(lines, {"------------Zt started-----------------",
                                      "UPDATE-CHECK PASSED", "=> OnExit()", "\tdelete Images",
                                      "\tsave Hotkeys", "\tsave Prefs", "\tdelete Prefs",
                                      "OnExit() - DONE"}));
  // This instance's lock file is gone after a normal exit.
  for (const auto& entry : fs::directory_iterator(preferenceDir() / "autosave"))
    EXPECT_NE(entry.path().extension(), ".lock") << entry.path();
}

TEST_F(Startup, StoredWindowSizeIsUsedAndKept) {
  fs::create_directories(preferenceDir());
  zt::test::writeFileBytes(preferenceDir() / "prefs.pref",
                           "WINDOW_HEIGHT=800\nWINDOW_MAXIMIZED=0\nWINDOW_WIDTH=1100\n");
  WindowInfo window;
  // On its way to the stored size the window passes through its minimum.
  auto atStoredSize = [](const WindowInfo& w) {
    return w.frameLeft + w.width + w.frameRight > 1024;
  };
  ASSERT_EQ(startAndClose({}, &window, nullptr, atStoredSize), 0);
  EXPECT_FALSE(window.maximized);
  EXPECT_EQ(window.frameLeft + window.width + window.frameRight, 1100);
  auto prefs = readPrefFile(preferenceDir() / "prefs.pref");
  EXPECT_EQ(prefs["WINDOW_WIDTH"], "1100");
  EXPECT_EQ(prefs["WINDOW_HEIGHT"], "800");
  EXPECT_EQ(prefs["WINDOW_MAXIMIZED"], "0");
}

TEST_F(Startup, MaximisedWindowKeepsItsRestoredSize) {
  fs::create_directories(preferenceDir());
  zt::test::writeFileBytes(preferenceDir() / "prefs.pref",
                           "WINDOW_HEIGHT=800\nWINDOW_MAXIMIZED=1\nWINDOW_WIDTH=1100\n");
  WindowInfo window;
  ASSERT_EQ(startAndClose({}, &window), 0);
  EXPECT_TRUE(window.maximized);
  auto prefs = readPrefFile(preferenceDir() / "prefs.pref");
  EXPECT_EQ(prefs["WINDOW_MAXIMIZED"], "1");
  EXPECT_EQ(prefs["WINDOW_WIDTH"], "1100");
  EXPECT_EQ(prefs["WINDOW_HEIGHT"], "800");
}

TEST_F(Startup, CommandLineFilesAreLoggedInOrderAndABadPositionStillStarts) {
  std::string err;
  ASSERT_EQ(startAndClose({"-M", "clip.mp4", "-J", "90000", "-T", "talk.rtf", "notes.txt"},
                          nullptr, &err),
            0)
      << err;
  EXPECT_TRUE(containsInOrder(
      logLines(), {"------------Zt started-----------------", "Load with Media-File: clip.mp4",
                   "Load with Media-File on position: 90000",
                   "Load with Transcript-File: talk.rtf", "Load with File: notes.txt",
                   "UPDATE-CHECK PASSED"}));

  ASSERT_EQ(startAndClose({"-M", "clip.mp4", "-J", "soon"}, nullptr, &err), 0);
  EXPECT_NE(err.find(USAGE), std::string::npos) << err;
  EXPECT_NE(err.find("soon"), std::string::npos) << err;
  std::vector<std::string> lines = logLines();
  EXPECT_TRUE(containsInOrder(lines, {"Load with Media-File: clip.mp4", "UPDATE-CHECK PASSED"}));
  for (const std::string& line : lines)
    EXPECT_EQ(line.find("on position"), std::string::npos) << line;
}

TEST_F(Startup, PreferenceFilesThatCannotBeReadStartWithTheDefaults) {
  fs::create_directories(preferenceDir());
  // Not UTF-8, and a folder where the hotkey file should be. No what's-new notice: the
  // only message is about the hotkeys.
  zt::test::writeFileBytes(preferenceDir() / "prefs.pref",
                           "LAST_VERSION=7.0.6\nNEWS_HINT_VERSION=7.0.6\n"
                           "WINDOW_WIDTH=\xff\xfe\xfd\n");
  fs::create_directories(preferenceDir() / "hotkeys.pref");
  ProgramRun run({});
  unsigned long main = 0;
  for (const WindowInfo& w : run.waitForWindow(MAIN_TITLE))
    if (zt::test::isTitled(w, MAIN_TITLE) && !w.transient) main = w.id;
  ASSERT_NE(main, 0u) << run.standardError();
  // The hotkeys cannot be written over the folder, and the user is told so, once.
  EXPECT_TRUE(pollUntil([&] {
    for (const WindowInfo& w : run.windows())
      if (w.transient) return true;
    return false;
  })) << "no notice that the hotkeys were not saved\n" << run.standardError();
  run.requestClose(main);
  ASSERT_EQ(run.wait(), 0) << run.standardError();
  EXPECT_EQ(logLines().back(), "OnExit() - DONE");
}

TEST_F(Startup, AHomeWhereNothingCanBeSavedStillShowsTheWindow) {
  // A HOME below a plain file cannot be created, even by root.
  fs::path blocker = zt::test::scratchDir("blocked") / "file";
  zt::test::writeFileBytes(blocker, "x");
  const std::string home = (blocker / "home").string();

  ProgramRun run({}, {{"HOME", home}});
  // Nothing could store a language there.
  chooseEnglishAtFirstStart(run);
  // The notice that backups are impossible comes while the program starts up, and there
  // is no log to tell when; the notices that the settings and the hotkeys could not be
  // saved come once their first writes have failed: each dialog is answered once as it
  // shows, until the start-up is done and both writes have failed (standard error has the
  // log's lines too). A close before that would be lost.
  // A close that reaches a dialog before it is ready to take it is lost, so every dialog
  // still open is asked again at each poll.
  std::set<unsigned long> answered;
  const auto answerNew = [&] {
    for (const WindowInfo& w : run.windows()) {
      if (!w.transient) continue;
      answered.insert(w.id);
      run.sendClose(w.id);
    }
  };
  const auto failedToSave = [&](const std::string& file) {
    return run.standardError().find("Cannot save the preference file \"" + home + "/.Zettora/" +
                                    file) != std::string::npos;
  };
  EXPECT_TRUE(pollUntil([&] {
    answerNew();
    return !run.running() ||
           (run.standardError().find("START-UP DONE") != std::string::npos &&
            failedToSave("prefs.pref") && failedToSave("hotkeys.pref") && answered.size() >= 3);
  })) << answered.size() << " dialogs answered\n" << run.standardError();
  std::vector<WindowInfo> windows;
  ASSERT_TRUE(pollUntil([&] {
    answerNew();
    windows = run.windows();
    return windows.size() == 1 && !windows[0].transient;
  })) << windows.size() << " windows after the start-up";
  EXPECT_TRUE(zt::test::isTitled(windows[0], "Zettora"));
  run.requestClose(windows[0].id);
  // A notice of a failed write may still be on its way (it waits for the window to be
  // free): it is answered as a user would, and a close the window ignored while the notice
  // held it is asked for again.
  pollUntil([&] {
    answerNew();
    if (!run.running()) return true;
    run.sendClose(windows[0].id);
    return false;
  });
  EXPECT_EQ(run.wait(), 0) << answered.size() << " dialogs answered\n" << run.standardError();
  EXPECT_NE(run.standardError().find("------------Zt started-----------------"),
            std::string::npos);
}

TEST_F(Startup, HotkeysLiveInTheFolderThePreferencePathNames) {
  fs::path other = fs::path(zt::test::tempHome()) / "elsewhere";
  fs::create_directories(preferenceDir());
  fs::create_directories(other);
  zt::test::writeFileBytes(preferenceDir() / "prefs.pref",
                           "PREFERENCE_PATH=" + other.string() + "\n");
  zt::test::writeFileBytes(other / "hotkeys.pref", "SPEAKER_KEY_7=CTRL+55\n");
  ASSERT_EQ(startAndClose({}), 0);

  EXPECT_FALSE(fs::exists(preferenceDir() / "hotkeys.pref"));
  auto hotkeys = readPrefFile(other / "hotkeys.pref");
  EXPECT_EQ(hotkeys["SPEAKER_KEY_7"], "CTRL+55");  // kept: stored values survive a run
  EXPECT_EQ(readPrefFile(preferenceDir() / "prefs.pref")["PREFERENCE_PATH"], other.string());
}

// A line written in Latin-1 by another program must not cost the user the whole file: it
// is read as Latin-1, every line survives the run, and the original bytes are kept aside.
TEST_F(Startup, PreferenceLinesThatAreNotUtf8SurviveARunAndTheOriginalsAreKeptAside) {
  fs::create_directories(preferenceDir());
  const std::string prefs =
      "LANGUAGE=en\nUSER_NOTE=/home/j\xFCrgen/talk.rtf\nWINDOW_HEIGHT=800\n"
      "WINDOW_MAXIMIZED=0\nWINDOW_WIDTH=1100\nZZ_KEPT=caf\xC3\xA9\n";
  const std::string hotkeys = "SPEAKER_KEY_7=CTRL+55\nZZ_LABEL=M\xE4rz\n";
  zt::test::writeFileBytes(preferenceDir() / "prefs.pref", prefs);
  zt::test::writeFileBytes(preferenceDir() / "hotkeys.pref", hotkeys);
  std::string err;
  ASSERT_EQ(startAndClose({}, nullptr, &err), 0) << err;

  auto storedPrefs = readPrefFile(preferenceDir() / "prefs.pref");
  EXPECT_EQ(storedPrefs["USER_NOTE"], "/home/j\xC3\xBCrgen/talk.rtf");
  EXPECT_EQ(storedPrefs["ZZ_KEPT"], "caf\xC3\xA9");
  EXPECT_EQ(storedPrefs["WINDOW_WIDTH"], "1100");
  EXPECT_EQ(storedPrefs["LANGUAGE"], "en");
  auto storedHotkeys = readPrefFile(preferenceDir() / "hotkeys.pref");
  EXPECT_EQ(storedHotkeys["SPEAKER_KEY_7"], "CTRL+55");
  EXPECT_EQ(storedHotkeys["ZZ_LABEL"], "M\xC3\xA4rz");

  const std::vector<std::string> lines = logLines();
  for (const auto& [file, original] : {std::pair{preferenceDir() / "prefs.pref", prefs},
                                       std::pair{preferenceDir() / "hotkeys.pref", hotkeys}}) {
    std::vector<fs::path> copies = copiesKeptAside(file);
    ASSERT_EQ(copies.size(), 1u) << file;
    EXPECT_EQ(zt::test::readFileBytes(copies[0]), original);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
      return line.find(copies[0].string()) != std::string::npos;
    })) << "log.txt names " << copies[0];
  }

  // The next run reads clean UTF-8 and keeps nothing more aside.
  ASSERT_EQ(startAndClose({}), 0);
  EXPECT_EQ(copiesKeptAside(preferenceDir() / "prefs.pref").size(), 1u);
  EXPECT_EQ(readPrefFile(preferenceDir() / "prefs.pref")["USER_NOTE"],
            "/home/j\xC3\xBCrgen/talk.rtf");
}

TEST_F(Startup, AnAssociationListThatCannotBeReadIsKeptAsideAtQuit) {
  fs::create_directories(preferenceDir());
  const fs::path list = preferenceDir() / "transcript-media.assoc";
  const std::string original =
      "[{\"transcript\": \"/t/a.rtf\", \"media\": \"/m/a.mp3\", \"position\": 12}, {\"tra";
  zt::test::writeFileBytes(list, original);
  ASSERT_EQ(startAndClose({}), 0);
  std::vector<fs::path> copies = copiesKeptAside(list);
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(zt::test::readFileBytes(copies[0]), original);
}

// The settings folder is 0711, so its files are reachable by name for every local user:
// files an earlier version left readable by all, among them settings holding a proxy
// password in the clear (as when no credential store is reachable), are the user's alone
// after a run, and so is everything the run adds.
TEST_F(Startup, AfterARunEveryFileInTheSettingsFolderIsTheUsersAlone) {
  const fs::path dir = preferenceDir();
  fs::create_directories(dir);
  const std::map<std::string, std::string> leftBehind = {
      {"prefs.pref", "LANGUAGE=en\nLAST_TRANSCRIPT_1=/home/u/talk.rtf\n"
                     "PROXY=user:secret@127.0.0.1:3128\n"},
      {"hotkeys.pref", "PLAY=F4\n"},
      {"log.txt", "opened /home/u/talk.rtf\r\n"},
      {"transcript-media.assoc",
       "[{\"transcript\": \"/home/u/talk.rtf\", \"media\": \"/home/u/talk.mp3\", "
       "\"position\": 0}]"},
      {"ztstats.log", "2026-01-01 10:00:00 [I] words per minute: 42\n"},
      {"ztstats.log.0.gz", "an archive of last week"},
  };
  for (const auto& [name, bytes] : leftBehind) {
    zt::test::writeFileBytes(dir / name, bytes);
    ASSERT_EQ(::chmod((dir / name).c_str(), 0644), 0) << name;
  }

  ASSERT_EQ(startAndClose({}), 0);

  std::vector<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    if (entry.is_directory()) continue;
    files.push_back(fs::relative(entry.path(), dir).string());
    EXPECT_EQ(mode(entry.path()), 0600) << files.back();
  }
  // What the run wrote is among them: not a check of an empty folder.
  for (const auto& [name, bytes] : leftBehind)
    EXPECT_NE(std::find(files.begin(), files.end(), name), files.end()) << name;
  EXPECT_NE(zt::test::readFileBytes(dir / "log.txt").find("OnExit() - DONE"), std::string::npos);
  EXPECT_EQ(readPrefFile(dir / "prefs.pref")["PROXY"], "user:secret@127.0.0.1:3128");
}

// Under a window manager a position given before the window is mapped is a mere hint
// (openbox puts such a window at the top left): the window must still open centred.
TEST_F(Startup, TheMainWindowOpensCentredUnderAWindowManager) {
  fs::create_directories(preferenceDir());
  zt::test::writeFileBytes(preferenceDir() / "prefs.pref",
                           "WINDOW_HEIGHT=600\nWINDOW_MAXIMIZED=0\nWINDOW_WIDTH=900\n");
  ProgramRun run({});
  std::vector<WindowInfo> windows = run.waitForWindow("Zettora");
  ASSERT_FALSE(windows.empty()) << run.standardError();
  const wxRect screen = wxDisplay(0u).GetGeometry();
  const int screenX = screen.x + screen.width / 2;
  const int screenY = screen.y + screen.height / 2;

  WindowInfo main;
  auto offCentre = [&] {
    for (const WindowInfo& w : run.waitForWindow("Zettora"))
      if (zt::test::isTitled(w, "Zettora") && !w.transient) main = w;
    const int centreX = main.x - main.frameLeft + (main.frameLeft + main.width + main.frameRight) / 2;
    const int centreY = main.y - main.frameTop + (main.frameTop + main.height + main.frameBottom) / 2;
    return std::max(std::abs(centreX - screenX), std::abs(centreY - screenY));
  };
  // The window manager places the window first; the program's move follows.
  EXPECT_TRUE(pollUntil([&] { return offCentre() <= 3; }))
      << "the frame's centre is " << offCentre() << " pixels off; client at " << main.x << ","
      << main.y << " size " << main.width << "x" << main.height;
  run.requestClose(main.id);
  EXPECT_EQ(run.wait(), 0);
}

// A language code the program does not know is kept and shows English: no question at start.
TEST_F(Startup, AnUnknownStoredLanguageStartsWithoutAskingAndIsKept) {
  fs::create_directories(preferenceDir());
  zt::test::writeFileBytes(preferenceDir() / "prefs.pref", "LANGUAGE=xx\n");
  ProgramRun run({});
  std::vector<WindowInfo> windows = run.waitForWindow("Zettora");
  ASSERT_FALSE(windows.empty()) << run.standardError();
  for (const WindowInfo& w : windows) {
    EXPECT_FALSE(w.width == ProgramRun::LANGUAGE_DIALOG_WIDTH &&
                 w.height == ProgramRun::LANGUAGE_DIALOG_HEIGHT);
    if (zt::test::isTitled(w, "Zettora") && !w.transient) run.requestClose(w.id);
  }
  ASSERT_EQ(run.wait(), 0) << run.standardError();
  EXPECT_EQ(readPrefFile(preferenceDir() / "prefs.pref")["LANGUAGE"], "xx");
}

// The built-in preset is for an empty list: a text stored behind a gap in the numbering
// (no "AUTOTEXT_0") shows in no row but Alt+2 inserts it, and a start must keep it.
TEST_F(Startup, AStoredAutotextBehindAGapIsNotOverwrittenByThePreset) {
  fs::create_directories(preferenceDir());
  zt::test::writeFileBytes(preferenceDir() / "prefs.pref", "AUTOTEXT_1=beta\n");
  ASSERT_EQ(startAndClose({}), 0);
  std::map<std::string, std::string> stored = readPrefFile(preferenceDir() / "prefs.pref");
  EXPECT_EQ(stored["AUTOTEXT_1"], "beta");
  EXPECT_EQ(stored.count("AUTOTEXT_0"), 0u);
}
