// Settings files that are there but whose reading fails at start (the first read of the
// file fails with EIO through a preloaded shim, as on a failing disk). The real program
// tells the user once, over its window and in the run's language, which file could not be
// read and why, works with the defaults, and a clean close leaves the file byte for byte
// as it was. Dialogs are answered with real X key events.
#include "ProgramRun.h"
#include "XKeyboard.h"

#include "core/SystemErrorText.h"
#include "support/PrivateDisplay.h"
#include "support/TestPaths.h"

#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace fs = std::filesystem;
using zt::test::FirstStartLanguage;
using zt::test::pollUntil;
using zt::test::preferenceDir;
using zt::test::ProgramRun;
using zt::test::WindowInfo;

namespace {

// English, no what's-new notice and no autosave, and what a user has gathered: the only
// dialogs are the test's.
const std::string PREFS =
    "AUTOSAVE=0\nAUTOSAVE_TIME=3\nLANGUAGE=en\nLAST_TRANSCRIPT_1=/home/ann/interview.rtf\n"
    "LAST_VERSION=7.0.6\nNEWS_HINT_VERSION=7.0.6\n";
const std::string HOTKEYS = "PLAY_HOTKEY=CTRL+ALT+80\nTIMESTAMP_HOTKEY=CTRL+ALT+84\n";
const std::string ASSOCIATIONS =
    "[{\"transcript\": \"/home/ann/interview.rtf\", \"media\": \"/home/ann/interview.mp3\", "
    "\"position\": 754000}]";

struct UnreadFile {
  const char* name;
  const char* file;
  // The language is stored in prefs.pref: without it the start asks for it, and the test
  // chooses the first, German.
  bool languageAsked;
  const char* noticeStart;
};
void PrintTo(const UnreadFile& c, std::ostream* out) { *out << c.name; }

const char* const ENGLISH_NOTICE = "These settings files could not be read.";
const char* const GERMAN_NOTICE = "Diese Einstellungsdateien konnten nicht gelesen werden.";

class SettingsReadRun : public ::testing::TestWithParam<UnreadFile> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(zt::test::startWindowManager());
    fs::remove_all(preferenceDir());
    fs::create_directories(preferenceDir());
    zt::test::writeFileBytes(preferenceDir() / "prefs.pref", PREFS);
    zt::test::writeFileBytes(preferenceDir() / "hotkeys.pref", HOTKEYS);
    zt::test::writeFileBytes(preferenceDir() / "transcript-media.assoc", ASSOCIATIONS);
  }

  // The dialogs over the main window now.
  static std::vector<WindowInfo> dialogs(ProgramRun& run) {
    std::vector<WindowInfo> found;
    for (const WindowInfo& w : run.windows())
      if (w.transient) found.push_back(w);
    return found;
  }
  // The first dialog over the main window, once it is mapped (an id of 0 when none comes).
  static WindowInfo waitForDialog(ProgramRun& run) {
    WindowInfo dialog;
    pollUntil([&] {
      const std::vector<WindowInfo> shown = dialogs(run);
      if (!shown.empty()) dialog = shown.front();
      return dialog.id != 0 || !run.running();
    });
    return dialog;
  }
  // Presses the key once the window holds the keyboard.
  void pressIn(ProgramRun& run, const WindowInfo& window, const std::string& key) {
    ASSERT_TRUE(pollUntil([&] { return run.hasInputFocus(window.id); })) << window.title;
    keys.press(key);
  }
  // Answers the dialog with Return until it is gone: on a loaded machine the window
  // manager can give a dialog the keyboard before the dialog takes keys, as a person
  // would see, pressing the key again.
  void answer(ProgramRun& run, const WindowInfo& dialog) {
    const auto gone = [&] {
      for (const WindowInfo& w : dialogs(run))
        if (w.id == dialog.id) return false;
      return true;
    };
    for (int attempt = 0; attempt < 3 && !gone(); ++attempt) {
      pressIn(run, dialog, "Return");
      if (HasFatalFailure()) return;
      pollUntil(gone, 10000);
    }
    ASSERT_TRUE(gone()) << dialog.title;
  }
  static std::string titlesOf(const std::vector<WindowInfo>& windows) {
    std::string titles;
    for (const WindowInfo& w : windows) titles += " \"" + w.title + "\"";
    return titles;
  }

  zt::test::XKeyboard keys;
};
}  // namespace

TEST_P(SettingsReadRun, AFileWhoseReadFailsIsNamedOnceAndLeftAsItWasThroughTheExit) {
  const fs::path file = preferenceDir() / GetParam().file;
  const std::string original = zt::test::readFileBytes(file);
  ProgramRun run({},
                 {{"LD_PRELOAD", ZT_READ_FAULT_SHIM},
                  {"ZT_READ_FAULT_PATH", file.string()},
                  {"ZT_READ_FAULT_FAIL_AT", "1"}},
                 GetParam().languageAsked ? FirstStartLanguage::Asked : FirstStartLanguage::Stored);

  if (GetParam().languageAsked) {
    const WindowInfo language = run.waitForLanguageDialog();
    ASSERT_NE(language.id, 0u) << run.standardError();
    pressIn(run, language, "Return");
    ASSERT_FALSE(HasFatalFailure());
  }
  const WindowInfo notice = waitForDialog(run);
  ASSERT_NE(notice.id, 0u) << "no notice; " << run.standardError();
  EXPECT_EQ(notice.title.rfind(GetParam().noticeStart, 0), 0u) << notice.title;
  // The system's error comes in the interface's language, where the C library has it.
  setSystemErrorLanguage(GetParam().languageAsked ? "de" : "en");
  const std::string named = file.string() + ": " + systemErrorText(EIO).utf8_string();
  EXPECT_NE(notice.title.find(named), std::string::npos) << notice.title;
  answer(run, notice);
  ASSERT_FALSE(HasFatalFailure());

  // Once: start-up runs to its end with no other dialog (no what's-new notice either,
  // though the version last told about could not be read).
  ASSERT_TRUE(pollUntil([&] { return run.startedUp() || !run.running(); }))
      << "start-up held by a dialog:" << titlesOf(dialogs(run)) << "\n" << run.standardError();
  EXPECT_TRUE(dialogs(run).empty()) << titlesOf(dialogs(run));
  const std::string log = zt::test::readFileBytes(preferenceDir() / "log.txt");
  EXPECT_NE(log.find(named), std::string::npos);

  unsigned long main = 0;
  for (const WindowInfo& w : run.waitForWindow("Zettora"))
    if (!w.transient) main = w.id;
  ASSERT_NE(main, 0u);
  run.requestClose(main);
  EXPECT_EQ(run.wait(), 0) << run.standardError();

  EXPECT_EQ(zt::test::readFileBytes(file), original);
  for (const auto& entry : fs::directory_iterator(preferenceDir()))
    EXPECT_EQ(entry.path().filename().string().find(std::string(GetParam().file) + "."),
              std::string::npos)
        << "a copy or a temporary file: " << entry.path();
}

INSTANTIATE_TEST_SUITE_P(
    Files, SettingsReadRun,
    ::testing::Values(UnreadFile{"Prefs", "prefs.pref", true, GERMAN_NOTICE},
                      UnreadFile{"Hotkeys", "hotkeys.pref", false, ENGLISH_NOTICE},
                      UnreadFile{"MediaAssociations", "transcript-media.assoc", false,
                                 ENGLISH_NOTICE}),
    [](const ::testing::TestParamInfo<UnreadFile>& info) { return std::string(info.param.name); });
