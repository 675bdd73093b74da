// A transcript of 48 hours, opened from the command line, takes typed words as soon as it
// is loaded, while the window is still laying out the rest of it, and a SIGTERM then keeps
// them: the work's copies come before that layout, and the next start recovers them into
// the transcript. Keys typed during the load itself wait for the transcript. On a machine
// short of CPU (the program at a quarter of a core) neither keys nor a signal lose the
// words. Real X keys; the transcript is made at run time by the benchmarks' generator.
#include "CpuShortage.h"
#include "ProgramRun.h"
#include "RunWindows.h"
#include "XKeyboard.h"

#include "core/ChildProcess.h"
#include "core/CrashGuard.h"

#include "support/PrivateDisplay.h"
#include "support/TempHome.h"
#include "support/TestPaths.h"

#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <thread>
#include <wx/string.h>

namespace fs = std::filesystem;
using zt::test::pollUntil;
using zt::test::preferenceDir;
using zt::test::ProgramRun;
using zt::test::dialogOver;
using zt::test::mainWindowOf;
using zt::test::windowGone;
using zt::test::CpuShortage;
using zt::test::XKeyboard;

namespace {

const char* const TYPED = "Quokkaworte";

// The end of the run's log, which says how far the signal's work got.
std::string logEnd() {
  const std::string log = zt::test::readFileBytes(preferenceDir() / "log.txt");
  return log.substr(log.size() > 2000 ? log.size() - 2000 : 0);
}

fs::path transcriptOfHours(const fs::path& file, int hours) {
  ChildProcess generator;
  EXPECT_TRUE(generator.start(
      {"python3", ZT_TRANSCRIPT_GENERATOR, file.string(), "--hours", std::to_string(hours)}));
  generator.readAll();
  const int status = generator.wait();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  return file;
}

// The program's own RTF of a plain text: one paragraph per line, the letters beyond ASCII
// as Unicode escapes.
std::string rtfOf(const std::string& text) {
  std::string rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Nimbus Sans;}}\n";
  const wxString wide = wxString::FromUTF8(text.data(), text.size());
  for (wxString::const_iterator c = wide.begin(); c != wide.end(); ++c) {
    const wxUniChar ch = *c;
    const unsigned long code = ch.GetValue();
    if (code == '\n')
      rtf += "\\par\n";
    else if (code == '\\' || code == '{' || code == '}')
      rtf += std::string("\\") + static_cast<char>(code);
    else if (code < 128)
      rtf += static_cast<char>(code);
    else
      rtf += "\\u" + std::to_string(static_cast<int>(static_cast<short>(code))) + "?";
  }
  return rtf + "}\n";
}

// Whether the load's progress window shows.
bool loadShows(ProgramRun& run) {
  for (const zt::test::WindowInfo& window : run.windows())
    if (window.title.find("Opening ") != std::string::npos) return true;
  return false;
}

// The main window once the load's progress shows; 0 when the load ended before (or the
// window never came).
unsigned long mainWindowWhileLoading(ProgramRun& run) {
  const unsigned long main = mainWindowOf(run);
  if (!pollUntil([&] { return loadShows(run) || run.startedUp(); }, 120000)) return 0;
  return loadShows(run) ? main : 0;
}

// Waits for the main window and the end of the start-up (a long one, short of CPU), then
// gives the window the focus.
::testing::AssertionResult startedUpAndActive(ProgramRun& run) {
  const unsigned long main = mainWindowOf(run);
  if (main == 0) return ::testing::AssertionFailure() << "no window\n" << run.standardError();
  if (!pollUntil([&] { return run.startedUp(); }, 300000))
    return ::testing::AssertionFailure() << "never started up\n" << logEnd();
  if (!run.activate(main)) return ::testing::AssertionFailure() << "the window took no focus";
  return ::testing::AssertionSuccess();
}

class LongTranscriptRun : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(zt::test::startWindowManager());
    // No periodic autosave within the run: the copies can only come from the signal.
    zt::test::writeQuietSettings(preferenceDir(),
                                 "AUTOSAVE=1\nAUTOSAVE_TIME=30\nWINDOW_HEIGHT=720\n"
                                 "WINDOW_MAXIMIZED=0\nWINDOW_WIDTH=1024\n");
    work = fs::path(zt::test::tempHome()) / "work";
    fs::remove_all(work);
    fs::create_directories(work);
  }

  // The next start offers the work; yes reopens it into the project. `typed` and Ctrl+S
  // come while the copy still loads: both wait for the recovered transcript. The project
  // as saved then, once it holds TYPED (empty when it never does).
  std::string recoverAndSave(const fs::path& project, const std::string& typed) {
    ProgramRun next({});
    const unsigned long main = mainWindowOf(next);
    EXPECT_NE(main, 0u) << next.standardError();
    unsigned long question = 0;
    EXPECT_TRUE(pollUntil([&] {
      question = dialogOver(next);
      return question != 0 && next.hasInputFocus(question);
    }, 60000)) << "no recovery question";
    keys.press("space");
    EXPECT_TRUE(windowGone(next, question));
    EXPECT_TRUE(pollUntil([&] { return next.hasInputFocus(main); }, 60000));
    keys.type(typed);
    keys.press("s", {"ctrl"});
    std::string saved;
    const bool recovered = pollUntil([&] {
      saved = zt::test::readFileBytes(project);
      return saved.find(TYPED) != std::string::npos;
    }, 120000);
    EXPECT_TRUE(recovered) << "the recovered word is not in the saved project\n" << logEnd();
    next.killNow();
    return recovered ? saved : std::string();
  }

  fs::path work;
  XKeyboard keys;
};

}  // namespace

TEST_F(LongTranscriptRun, AWordTypedRightAfterTheLoadSurvivesASigtermAndIsRecovered) {
  const fs::path project = transcriptOfHours(work / "week.txt", 48);
  ASSERT_GE(fs::file_size(project), 4500000u);
  {
    ProgramRun run({"-T", project.string()});
    const unsigned long main = mainWindowOf(run);
    ASSERT_NE(main, 0u) << run.standardError();
    // The load has ended ("LOAD - END" comes before the last start-up step); the rest of
    // the layout is still to come.
    ASSERT_TRUE(pollUntil([&] { return run.startedUp(); }, 120000)) << run.standardError();
    ASSERT_TRUE(run.activate(main));
    // At the end of the text, which the view has to scroll to, the word, then the save
    // dialog: keys are handled in order, so once it shows, the word is in the editor.
    keys.press("End", {"ctrl"});
    keys.type(std::string(" ") + TYPED);
    keys.press("s", {"ctrl", "shift"});
    unsigned long saveDialog = 0;
    ASSERT_TRUE(pollUntil([&] { return (saveDialog = dialogOver(run)) != 0; }))
        << "the typed keys were not handled";
    keys.press("Escape");
    ASSERT_TRUE(windowGone(run, saveDialog));

    run.sendSignal(SIGTERM);
    // The work and the settings are written before the windows are torn down, which may
    // use up the rest of the signal's time on a loaded machine.
    const int status = run.wait(60000);
    EXPECT_TRUE(status == 0 || status == 128 + SIGTERM) << status << logEnd();
    EXPECT_NE(logEnd().find("TEXTPANEL => AUTOSAVE - END"), std::string::npos) << logEnd();
  }
  bool copied = false;
  for (const auto& entry : fs::directory_iterator(preferenceDir() / "autosave"))
    if (entry.path().extension() == ".txt" &&
        zt::test::readFileBytes(entry.path()).find(TYPED) != std::string::npos)
      copied = true;
  EXPECT_TRUE(copied) << "no autosave copy holds the typed word";

  const std::string saved = recoverAndSave(project, "Wombat ");
  EXPECT_EQ(saved.rfind("Wombat Interviewer:", 0), 0u) << saved.substr(0, 100);
}

TEST_F(LongTranscriptRun, KeysTypedDuringTheLoadAndRightAfterItAreAllInTheTranscriptInOrder) {
  const fs::path project = transcriptOfHours(work / "week.txt", 48);
  CpuShortage shortage;
  ProgramRun run({"-T", project.string()}, {{"ZETTORA_PROGRESS_AFTER_MS", "0"}},
                 zt::test::FirstStartLanguage::Stored, {}, shortage.core());
  const unsigned long main = mainWindowWhileLoading(run);
  ASSERT_NE(main, 0u) << run.standardError();
  ASSERT_TRUE(run.activate(main));
  keys.type("Alpha ");
  const bool typedDuringTheLoad = loadShows(run);
  ASSERT_TRUE(pollUntil([&] { return run.startedUp(); }, 300000)) << logEnd();
  keys.type("Beta ");
  keys.press("s", {"ctrl"});
  const auto opening = [&] { return zt::test::readFileBytes(project).substr(0, 40); };
  ASSERT_TRUE(pollUntil([&] { return opening().rfind("Interviewer:", 0) != 0; }, 120000))
      << "not saved" << logEnd();
  // The keys go in at the caret the transcript opens with: its start.
  EXPECT_EQ(opening().substr(0, 23), "Alpha Beta Interviewer:");
  EXPECT_TRUE(typedDuringTheLoad) << "the first word came after the load";
  run.killNow();
}

// A long transcript's save lets the window paint while it writes, with its progress shown
// at once here; keys typed right after Ctrl+S, on a program short of CPU, wait for the
// save: the file holds the text as it was at the key (its end, which the save writes
// last, too), and the keys go in after it, in order.
TEST_F(LongTranscriptRun, KeysTypedDuringASaveGoInAfterItAndTheFileHoldsTheTextOfTheKey) {
  const fs::path project = transcriptOfHours(work / "week.txt", 48);
  CpuShortage shortage;
  ProgramRun run({"-T", project.string()}, {{"ZETTORA_PROGRESS_AFTER_MS", "0"}},
                 zt::test::FirstStartLanguage::Stored, {}, shortage.core());
  ASSERT_TRUE(startedUpAndActive(run));
  const auto ending = [&] {
    const std::string saved = zt::test::readFileBytes(project);
    return saved.substr(saved.size() > 40 ? saved.size() - 40 : 0);
  };
  const std::string before = ending();
  keys.press("End", {"ctrl"});
  keys.type(" Alpha");
  keys.press("s", {"ctrl"});
  keys.type(" Beta");
  ASSERT_TRUE(pollUntil([&] { return ending() != before; }, 120000)) << "not saved" << logEnd();
  const std::string first = ending();
  EXPECT_NE(first.find(" Alpha"), std::string::npos) << first;
  EXPECT_EQ(first.find("Beta"), std::string::npos) << first;
  keys.press("s", {"ctrl"});
  ASSERT_TRUE(pollUntil([&] { return ending() != first; }, 120000)) << "not saved again" << logEnd();
  EXPECT_NE(ending().find(" Alpha Beta"), std::string::npos) << ending();
  run.killNow();
}

// How often the log tells of `what`.
std::size_t logCount(const std::string& what) {
  const std::string log = zt::test::readFileBytes(preferenceDir() / "log.txt");
  std::size_t n = 0;
  for (std::size_t at = log.find(what); at != std::string::npos; at = log.find(what, at + 1)) ++n;
  return n;
}

// The newest plain-text autosave copy in `folder`, empty when there is none.
fs::path newestTextCopy(const fs::path& folder) {
  fs::path newest;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error))
    if (entry.path().extension() == ".txt" &&
        (newest.empty() || entry.last_write_time() > fs::last_write_time(newest)))
      newest = entry.path();
  return newest;
}

// A long transcript's periodic autosave lets the window paint while it writes; keys typed
// while it is under way, on a program short of CPU, wait for it: its copy holds the text
// as it was when it began, and the keys go in after it, in order. A word counts as typed
// during an autosave when the log had its start and not yet its end once the word was
// sent; the rounds go on until one is.
TEST_F(LongTranscriptRun, KeysTypedDuringAnAutosaveGoInAfterItAndTheCopyHoldsTheTextOfItsStart) {
  const fs::path project = transcriptOfHours(work / "week.txt", 48);
  const fs::path copies = work / "copies";
  fs::create_directories(copies);
  zt::test::writeQuietSettings(preferenceDir(), "AUTOSAVE=1\nAUTOSAVE_TIME=30\nAUTOSAVE_DIR=" +
                                                    copies.string() + "\nWINDOW_HEIGHT=720\n"
                                                    "WINDOW_MAXIMIZED=0\nWINDOW_WIDTH=1024\n");
  CpuShortage shortage;
  // Periods long beside the reading of a copy after its autosave's end.
  ProgramRun run({"-T", project.string()}, {{"ZETTORA_AUTOSAVE_MS", "8000"}},
                 zt::test::FirstStartLanguage::Stored, {}, shortage.core());
  ASSERT_TRUE(startedUpAndActive(run));
  keys.press("End", {"ctrl"});
  std::string typed = " Alpha";
  keys.type(typed);

  bool caught = false;
  for (const std::string word : {" Beta", " Gamma", " Delta", " Epsilon", " Zeta"}) {
    const std::size_t started = logCount("AUTOSAVE - START");
    const std::size_t ended = logCount("AUTOSAVE - END");
    ASSERT_TRUE(pollUntil([&] { return logCount("AUTOSAVE - START") > started; }, 60000))
        << logEnd();
    keys.type(word);
    caught = logCount("AUTOSAVE - END") == ended;
    ASSERT_TRUE(pollUntil([&] { return logCount("AUTOSAVE - END") > ended; }, 120000))
        << logEnd();
    if (caught) {
      std::string copy = zt::test::readFileBytes(newestTextCopy(copies));
      copy.erase(copy.find_last_not_of("\r\n") + 1);
      const std::string copyEnd = copy.substr(copy.size() > 80 ? copy.size() - 80 : 0);
      EXPECT_EQ(copyEnd.substr(copyEnd.size() - typed.size()), typed) << copyEnd;
    }
    typed += word;
    if (caught) break;
  }
  EXPECT_TRUE(caught) << "no word came while an autosave was under way";

  const std::string before = zt::test::readFileBytes(project);
  keys.press("s", {"ctrl"});
  std::string saved;
  ASSERT_TRUE(pollUntil([&] {
    saved = zt::test::readFileBytes(project);
    return saved != before;
  }, 120000)) << "not saved" << logEnd();
  EXPECT_NE(saved.substr(saved.size() - 80).find(typed), std::string::npos)
      << saved.substr(saved.size() - 80);
  run.killNow();
}

// A close request during the load is carried out once the transcript is open: the window
// closes (nothing was changed, so nothing is asked) and the program ends.
TEST_F(LongTranscriptRun, ACloseRequestedDuringTheLoadEndsTheProgramAfterIt) {
  CpuShortage shortage;
  ProgramRun run({"-T", transcriptOfHours(work / "week.txt", 48).string()},
                 {{"ZETTORA_PROGRESS_AFTER_MS", "0"}}, zt::test::FirstStartLanguage::Stored, {},
                 shortage.core());
  const unsigned long main = mainWindowWhileLoading(run);
  ASSERT_NE(main, 0u) << run.standardError();
  run.sendClose(main);
  EXPECT_EQ(run.wait(300000), 0) << logEnd();
  const std::string log = zt::test::readFileBytes(preferenceDir() / "log.txt");
  const size_t loaded = log.find("TEXTPANEL => LOAD - END");
  ASSERT_NE(loaded, std::string::npos) << logEnd();
  EXPECT_LT(loaded, log.find("=> MAINFRAME::ONQUIT()")) << logEnd();
}

namespace {
struct SignalAfterTyping {
  const char* name;
  bool rtf;
  int hours;  // 160 hours of text are 16 MB
  int secondsBeforeSignal;
};

void PrintTo(const SignalAfterTyping& signalCase, std::ostream* out) { *out << signalCase.name; }

class SignalShortOfCpu : public LongTranscriptRun,
                         public ::testing::WithParamInterface<SignalAfterTyping> {};
}  // namespace

TEST_P(SignalShortOfCpu, AWordTypedBeforeASigtermIsWhatTheNextStartRecovers) {
  const SignalAfterTyping& signalCase = GetParam();
  fs::path project = transcriptOfHours(work / "long.txt", signalCase.hours);
  if (signalCase.rtf) {
    const fs::path rtf = work / "long.rtf";
    zt::test::writeFileBytes(rtf, rtfOf(zt::test::readFileBytes(project)));
    project = rtf;
  }
  CpuShortage shortage;
  pid_t pid = 0;
  {
    ProgramRun run({"-T", project.string()}, {}, zt::test::FirstStartLanguage::Stored, {},
                   shortage.core());
    pid = run.processId();
    ASSERT_TRUE(startedUpAndActive(run));
    keys.press("End", {"ctrl"});
    keys.type(std::string(" ") + TYPED);
    // Not a wait for an effect: the time between the word and the signal is the case.
    std::this_thread::sleep_for(std::chrono::seconds(signalCase.secondsBeforeSignal));
    run.sendSignal(SIGTERM);
    const int status = run.wait(300000);
    EXPECT_TRUE(status == 0 || status == 128 + SIGTERM) << status << logEnd();
  }
  // What the next start recovers: the copy the lock file names, as unsaved work.
  const fs::path lock = preferenceDir() / "autosave" / (std::to_string(pid) + ".lock");
  ASSERT_TRUE(fs::exists(lock)) << logEnd();
  EXPECT_EQ(CrashGuard::read("DIRTY_STATE", lock), "DIRTY");
  // More text than the RTF reader takes comes back from the plain-text copy.
  const fs::path copy = CrashGuard::read("LAST_SAVE", lock);
  EXPECT_EQ(copy.extension(), signalCase.rtf ? ".rtf" : ".txt");
  ASSERT_NE(zt::test::readFileBytes(copy).find(TYPED), std::string::npos)
      << "the copy to recover lacks the word\n" << logEnd();
  EXPECT_NE(recoverAndSave(project, "Bilby ").find("Bilby"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    QuarterOfACore, SignalShortOfCpu,
    ::testing::Values(SignalAfterTyping{"Rtf48HoursOneSecond", true, 48, 1},
                      SignalAfterTyping{"Rtf48HoursTwoSeconds", true, 48, 2},
                      SignalAfterTyping{"Text16MbOneSecond", false, 160, 1},
                      SignalAfterTyping{"Text16MbTwoSeconds", false, 160, 2}),
    [](const ::testing::TestParamInfo<SignalAfterTyping>& info) {
      return std::string(info.param.name);
    });
