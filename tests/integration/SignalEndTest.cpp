// The real program ended from outside as a shutdown or a logout ends it: by SIGTERM,
// SIGHUP or SIGINT, also two of them back to back, and by its display going away. Whatever
// it was doing, the typed work must be in the autosave copies with the lock file offering
// them at the next start, and the settings of the run must be in "prefs.pref". A program
// stuck in that work, or busy loading a file when the signal comes, ends at the limit
// the work has, keeping what was written before.
#include "ProgramRun.h"
#include "RunWindows.h"
#include "XKeyboard.h"

#include "app/TerminationSignals.h"
#include "core/CrashGuard.h"

#include "support/PrivateDisplay.h"
#include "support/TempHome.h"
#include "support/TestPaths.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
using zt::test::FirstStartLanguage;
using zt::test::pollUntil;
using zt::test::preferenceDir;
using zt::test::ProgramRun;
using zt::test::dialogOver;
using zt::test::mainWindowOf;
using zt::test::windowGone;
using zt::test::WindowInfo;
using zt::test::XKeyboard;

namespace {
// No periodic autosave and no what's-new notice in these runs: the copies can only come
// from the end itself, and nothing modal stands over the main window. No language: the
// first start asks for it, and the choice is the setting that must survive.
const char* const PREFS =
    "AUTOSAVE=1\nAUTOSAVE_TIME=30\nLAST_VERSION=7.0.6\nNEWS_HINT_VERSION=7.0.6\n"
    "WINDOW_HEIGHT=720\nWINDOW_MAXIMIZED=0\nWINDOW_WIDTH=1024\n";
const char* const TYPED = "words typed before the end";

fs::path autosaveDir() { return preferenceDir() / "autosave"; }
std::string storedLanguage() {
  return zt::test::readPrefFile(preferenceDir() / "prefs.pref")["LANGUAGE"];
}

// The autosave copies, or the lock files, in the autosave folder.
std::vector<fs::path> filesEndingIn(const std::string& extension) {
  std::vector<fs::path> found;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(autosaveDir(), error)) {
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() == extension &&
        (extension == ".lock" || name.find("_autosave_") != std::string::npos))
      found.push_back(entry.path());
  }
  return found;
}

// Start-up has run its last step (the lock folder is set from then on), as "log.txt" says.
bool startUpDone() {
  return pollUntil([] {
    const fs::path log = preferenceDir() / "log.txt";
    return fs::exists(log) &&
           zt::test::readFileBytes(log).find("START-UP DONE") != std::string::npos;
  });
}

// Answers the first-start language dialog with real keys: Tab moves from "Deutsch" to
// "English", Return chooses it.
void chooseEnglish(ProgramRun& run, XKeyboard& keys) {
  const WindowInfo dialog = run.waitForLanguageDialog();
  ASSERT_NE(dialog.id, 0u) << run.standardError();
  ASSERT_TRUE(pollUntil([&] { return run.hasInputFocus(dialog.id); }));
  keys.press("Tab");
  keys.press("Return");
}

// Once start-up is done, TYPED goes at the end of the transcript. Returns the save-as
// dialog that Ctrl+Shift+S opened after the text; keys are handled in order, so once it
// shows, the text is in the editor.
unsigned long typeIntoTranscript(ProgramRun& run, XKeyboard& keys) {
  unsigned long saveDialog = 0;
  [&] {
    const unsigned long main = mainWindowOf(run);
    ASSERT_NE(main, 0u) << run.standardError();
    ASSERT_TRUE(startUpDone());
    ASSERT_TRUE(run.activate(main));
    keys.press("End", {"ctrl"});
    keys.type(TYPED);
    keys.press("s", {"ctrl", "shift"});
    ASSERT_TRUE(pollUntil([&] { return (saveDialog = dialogOver(run)) != 0; }))
        << "no save dialog";
    ASSERT_TRUE(pollUntil([&] { return run.hasInputFocus(saveDialog); }));
  }();
  return saveDialog;
}

// A first start: English is chosen, then TYPED goes into the transcript.
unsigned long startChooseAndType(ProgramRun& run, XKeyboard& keys) {
  chooseEnglish(run, keys);
  return ::testing::Test::HasFatalFailure() ? 0 : typeIntoTranscript(run, keys);
}

// What an end with unsaved work must leave: both copies holding the text, the lock file
// of the run naming the RTF copy as unsaved work, and the language chosen in the run.
void expectWorkAndSettingsKept(pid_t pid) {
  const std::vector<fs::path> texts = filesEndingIn(".txt");
  ASSERT_EQ(texts.size(), 1u) << "one plain-text autosave copy";
  EXPECT_NE(zt::test::readFileBytes(texts[0]).find(TYPED), std::string::npos)
      << zt::test::readFileBytes(texts[0]);
  const std::vector<fs::path> rtfs = filesEndingIn(".rtf");
  ASSERT_EQ(rtfs.size(), 1u) << "one RTF autosave copy";
  const fs::path lock = autosaveDir() / (std::to_string(pid) + ".lock");
  ASSERT_TRUE(fs::exists(lock)) << "the lock file stays for the recovery";
  EXPECT_EQ(CrashGuard::read("LAST_SAVE", lock), rtfs[0].string());
  EXPECT_EQ(CrashGuard::read("DIRTY_STATE", lock), "DIRTY");
  EXPECT_EQ(storedLanguage(), "en");
  EXPECT_TRUE(fs::exists(preferenceDir() / "hotkeys.pref"));
}

// The next start asks whether to reopen the work.
void expectRecoveryOffered() {
  ProgramRun next({});
  ASSERT_NE(mainWindowOf(next), 0u) << next.standardError();
  EXPECT_TRUE(pollUntil([&] { return dialogOver(next) != 0; })) << "no recovery question";
  next.killNow();
}

// The next start offers the work, the answer yes reopens it into the project, and Ctrl+S
// then writes the recovered text there.
void expectRecoveredIntoProject(const fs::path& project, XKeyboard& keys) {
  ProgramRun next({});
  const unsigned long main = mainWindowOf(next);
  ASSERT_NE(main, 0u) << next.standardError();
  unsigned long question = 0;
  ASSERT_TRUE(pollUntil([&] {
    question = dialogOver(next);
    return question != 0 && next.hasInputFocus(question);
  })) << "no recovery question";
  keys.press("space");
  ASSERT_TRUE(windowGone(next, question));
  ASSERT_TRUE(pollUntil([&] { return next.hasInputFocus(main); }));
  keys.press("s", {"ctrl"});
  EXPECT_TRUE(pollUntil([&] {
    return zt::test::readFileBytes(project).find(TYPED) != std::string::npos;
  })) << zt::test::readFileBytes(project);
  next.killNow();
}

long long millisecondsOf(std::chrono::steady_clock::duration duration) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(duration).count();
}
long long millisecondsSince(std::chrono::steady_clock::time_point start) {
  return millisecondsOf(std::chrono::steady_clock::now() - start);
}

// A run that got a later signal during its first signal's work ends when the work is done
// (status 0), or is ended by a signal, never before the work had its time. The time runs
// from before the first signal was sent to after the end was seen, so load cannot make an
// end that came late enough look early.
void expectEndedNoEarlierThanTheWorkAllowed(
    int status, std::chrono::steady_clock::time_point firstSignalSent) {
  if (status == 0) return;
  EXPECT_GT(status, 128) << "neither done nor ended by a signal";
  EXPECT_GE(millisecondsSince(firstSignalSent), millisecondsOf(TerminationSignals::WORK_LIMIT))
      << "a signal ended the run (status " << status << ") before the work had its time";
}

class SignalEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(zt::test::startWindowManager());
    fs::remove_all(preferenceDir());
    fs::create_directories(preferenceDir());
    zt::test::writeFileBytes(preferenceDir() / "prefs.pref", PREFS);
  }
  XKeyboard keys;
};

class EachSignal : public SignalEnd, public ::testing::WithParamInterface<int> {};
}  // namespace

TEST_P(EachSignal, EndsAsACloseThatMayNotAskKeepingTheWorkAndTheSettings) {
  ProgramRun run({}, {}, FirstStartLanguage::Asked);
  const unsigned long saveDialog = startChooseAndType(run, keys);
  ASSERT_NE(saveDialog, 0u);
  keys.press("Escape");
  ASSERT_TRUE(windowGone(run, saveDialog));

  const pid_t pid = run.processId();
  run.sendSignal(GetParam());
  EXPECT_EQ(run.wait(), 0) << run.standardError();
  expectWorkAndSettingsKept(pid);
  expectRecoveryOffered();
}

INSTANTIATE_TEST_SUITE_P(Signals, EachSignal, ::testing::Values(SIGTERM, SIGHUP, SIGINT),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(info.param == SIGTERM  ? "SIGTERM"
                                              : info.param == SIGHUP ? "SIGHUP"
                                                                     : "SIGINT");
                         });

namespace {
// A logout sends SIGTERM and SIGHUP back to back; closing the terminal sends two SIGHUPs.
struct SignalPair {
  int first;
  int second;
  const char* name;
};

void PrintTo(const SignalPair& pair, std::ostream* out) { *out << pair.name; }

class BackToBack : public SignalEnd, public ::testing::WithParamInterface<SignalPair> {};

// Whether the process has taken the signal sent to it: it is no longer pending, so its
// handler has started. Checked about every millisecond, for at most 30 s.
bool signalTaken(pid_t pid, int signal) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  do {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
      if (line.rfind("ShdPnd:", 0) == 0 &&
          (std::stoull(line.substr(7), nullptr, 16) & (1ull << (signal - 1))) == 0)
        return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  } while (std::chrono::steady_clock::now() < giveUp);
  return false;
}
}  // namespace

TEST_P(BackToBack, TheSecondSignalLeavesTheWorkToTheFirstAndTheNextStartRecoversIt) {
  const fs::path work = fs::path(zt::test::tempHome()) / "work";
  fs::create_directories(work);
  const fs::path project = work / "project.txt";
  zt::test::writeFileBytes(project, "start\n");
  ProgramRun run({"-T", project.string()});
  const unsigned long saveDialog = typeIntoTranscript(run, keys);
  ASSERT_NE(saveDialog, 0u);
  keys.press("Escape");
  ASSERT_TRUE(windowGone(run, saveDialog));

  const pid_t pid = run.processId();
  const auto firstSent = std::chrono::steady_clock::now();
  // A signal sent before an equal one is taken would merge with it.
  run.sendSignal(GetParam().first);
  ASSERT_TRUE(signalTaken(pid, GetParam().first));
  run.sendSignal(GetParam().second);
  expectEndedNoEarlierThanTheWorkAllowed(run.wait(), firstSent);
  expectWorkAndSettingsKept(pid);
  EXPECT_EQ(CrashGuard::read("LAST_PROJECT", autosaveDir() / (std::to_string(pid) + ".lock")),
            project.string());
  EXPECT_EQ(zt::test::readPrefFile(preferenceDir() / "prefs.pref")["LAST_TRANSCRIPT_1"],
            project.string());
  expectRecoveredIntoProject(project, keys);
}

INSTANTIATE_TEST_SUITE_P(Signals, BackToBack,
                         ::testing::Values(SignalPair{SIGTERM, SIGHUP, "SIGTERM_SIGHUP"},
                                           SignalPair{SIGHUP, SIGHUP, "SIGHUP_SIGHUP"}),
                         [](const ::testing::TestParamInfo<SignalPair>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(SignalEnd, AfterASaveTheEndIsCleanAndTheLockFileGoes) {
  const fs::path work = fs::path(zt::test::tempHome()) / "work";
  fs::create_directories(work);
  const fs::path project = work / "project.txt";
  zt::test::writeFileBytes(project, "start\n");
  ProgramRun run({"-T", project.string()}, {}, FirstStartLanguage::Asked);
  chooseEnglish(run, keys);
  const unsigned long main = mainWindowOf(run);
  ASSERT_NE(main, 0u) << run.standardError();
  ASSERT_TRUE(startUpDone());
  ASSERT_TRUE(run.activate(main));
  keys.press("End", {"ctrl"});
  keys.type(TYPED);
  keys.press("s", {"ctrl"});
  const pid_t pid = run.processId();
  const fs::path lock = autosaveDir() / (std::to_string(pid) + ".lock");
  ASSERT_TRUE(pollUntil([&] {
    return zt::test::readFileBytes(project).find(TYPED) != std::string::npos &&
           CrashGuard::read("DIRTY_STATE", lock) == "CLEAN";
  })) << zt::test::readFileBytes(lock);

  run.sendSignal(SIGTERM);
  EXPECT_EQ(run.wait(), 0) << run.standardError();
  EXPECT_FALSE(fs::exists(lock));
  EXPECT_TRUE(filesEndingIn(".rtf").empty()) << "nothing unsaved to copy";
  EXPECT_EQ(storedLanguage(), "en");
}

TEST_F(SignalEnd, InsideAModalDialogTheWorkAndTheSettingsAreKeptBeforeTheEnd) {
  ProgramRun run({}, {}, FirstStartLanguage::Asked);
  ASSERT_NE(startChooseAndType(run, keys), 0u);

  const pid_t pid = run.processId();
  run.sendSignal(SIGTERM);  // the save-as dialog is still open
  EXPECT_EQ(run.wait(), 0) << run.standardError();
  expectWorkAndSettingsKept(pid);
  expectRecoveryOffered();
}

TEST_F(SignalEnd, WhileTheLanguageIsAskedTheProgramEndsAndAsksAgainNextTime) {
  ProgramRun run({}, {}, FirstStartLanguage::Asked);
  ASSERT_NE(run.waitForLanguageDialog().id, 0u) << run.standardError();
  run.sendSignal(SIGTERM);
  EXPECT_EQ(run.wait(), 0) << run.standardError();
  EXPECT_TRUE(filesEndingIn(".lock").empty());

  ProgramRun next({}, {}, FirstStartLanguage::Asked);
  EXPECT_NE(next.waitForLanguageDialog().id, 0u) << "the language is asked again";
  next.killNow();
}

namespace {
// "log.txt" made a pipe whose ends the test holds: the program logs through it while the
// test reads, and once the test fills it, the program's next log line waits until the
// pipe is read again, as a write to a stalled disk would.
class LogPipe {
 public:
  explicit LogPipe(const fs::path& file) {
    if (mkfifo(file.c_str(), 0600) != 0) return;
    readEnd = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    writeEnd = open(file.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  }
  ~LogPipe() {
    for (int fd : {readEnd, writeEnd})
      if (fd >= 0) close(fd);
  }
  bool isOpen() const { return readEnd >= 0 && writeEnd >= 0; }
  // What the program logged since the last call.
  std::string drain() {
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = read(readEnd, buffer, sizeof buffer)) > 0;) text.append(buffer, got);
    return text;
  }
  // Fills the pipe to the brim; false when it cannot. Whole pages first, then single
  // bytes for the room left in the last one, which a short line could still take.
  bool fill() {
    const std::string filler(4096, '.');
    for (const size_t size : {filler.size(), size_t{1}}) {
      while (write(writeEnd, filler.data(), size) > 0) {
      }
      if (errno != EAGAIN) return false;
    }
    return true;
  }

 private:
  int readEnd = -1;
  int writeEnd = -1;
};

// Whether the program's user-interface thread (its main thread) is blocked in a write to
// the file.
bool waitsToWrite(pid_t pid, const fs::path& file) {
  const std::string process = "/proc/" + std::to_string(pid);
  std::ifstream call(process + "/syscall");  // the number, then the arguments in hex
  long number = -1;
  std::string fd;
  if (!(call >> number >> fd) || number != SYS_write) return false;
  // The same file as the one the descriptor is open on (the link below /proc names it).
  struct stat opened {}, wanted {};
  const std::string descriptor = process + "/fd/" + std::to_string(std::stoi(fd, nullptr, 16));
  return stat(descriptor.c_str(), &opened) == 0 && stat(file.c_str(), &wanted) == 0 &&
         opened.st_dev == wanted.st_dev && opened.st_ino == wanted.st_ino;
}
}  // namespace

namespace {
// The signal sent after the first one, 0 for none.
class StuckWork : public SignalEnd, public ::testing::WithParamInterface<int> {};
}  // namespace

TEST_P(StuckWork, AProgramStuckInTheFirstSignalsWorkEndsOnceTheWorkHadItsTime) {
  const fs::path logFile = preferenceDir() / "log.txt";
  LogPipe log(logFile);
  ASSERT_TRUE(log.isOpen());
  ProgramRun run({});
  std::string logged;
  ASSERT_TRUE(pollUntil([&] {
    logged += log.drain();
    return logged.find("START-UP DONE") != std::string::npos;
  })) << logged << run.standardError();

  // The idle program logs nothing more until the signal, and logging it is the first step
  // of ending on it: with the pipe full, that step waits for as long as the test likes.
  ASSERT_TRUE(log.fill());
  const auto firstSent = std::chrono::steady_clock::now();
  run.sendSignal(SIGHUP);
  ASSERT_TRUE(pollUntil([&] { return !run.running() || waitsToWrite(run.processId(), logFile); }));
  ASSERT_TRUE(run.running()) << "the first signal ended the program before its work";
  // A later signal gives the stuck work what is left of its time too; at the limit the
  // first signal's watchdog and the later one's timer come due together.
  if (GetParam()) run.sendSignal(GetParam());
  const long long limitMs = millisecondsOf(TerminationSignals::WORK_LIMIT);
  const int status = run.wait(static_cast<int>(limitMs) + 30000);
  EXPECT_TRUE(status == 128 + SIGHUP || (GetParam() && status == 128 + GetParam()))
      << "not ended by a signal in time: " << status;
  EXPECT_GE(millisecondsSince(firstSent), limitMs) << "ended before the work had its time";
}

INSTANTIATE_TEST_SUITE_P(Signals, StuckWork, ::testing::Values(0, SIGTERM),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(info.param ? "WithASecondSignal" : "FirstAlone");
                         });

namespace {
// Signals sent during a load, all at once: two equal ones can merge into one.
struct LoadSignals {
  const char* name;
  int signal;
  int count;
};

void PrintTo(const LoadSignals& signals, std::ostream* out) { *out << signals.name; }

class DuringALoad : public SignalEnd, public ::testing::WithParamInterface<LoadSignals> {};
}  // namespace

TEST_P(DuringALoad, TheProgramEndsAtTheLimitAndTheNextStartOffersTheEarlierWork) {
  // The work of an earlier run, as its end by a signal leaves it: the autosave copies and a
  // lock file naming them.
  {
    ProgramRun earlier({});
    const unsigned long saveDialog = typeIntoTranscript(earlier, keys);
    ASSERT_NE(saveDialog, 0u);
    keys.press("Escape");
    ASSERT_TRUE(windowGone(earlier, saveDialog));
    const pid_t pid = earlier.processId();
    earlier.sendSignal(SIGTERM);
    ASSERT_EQ(earlier.wait(), 0) << earlier.standardError();
    expectWorkAndSettingsKept(pid);
  }

  // A transcript whose every read takes ten minutes, as on a share that hangs: the load at
  // the start holds the user-interface thread far beyond the limit.
  const fs::path work = fs::path(zt::test::tempHome()) / "work";
  fs::create_directories(work);
  const fs::path slow = work / "slow.txt";
  const fs::path loading = work / "loading";
  fs::remove(loading);
  zt::test::writeFileBytes(slow, "words\n");
  ProgramRun run({"-T", slow.string()}, {{"LD_PRELOAD", ZT_READ_FAULT_SHIM},
                                         {"ZT_READ_FAULT_PATH", slow.string()},
                                         {"ZT_READ_FAULT_DELAY_MS", "600000"},
                                         {"ZT_READ_FAULT_MARK", loading.string()}});
  ASSERT_TRUE(pollUntil([&] { return fs::exists(loading) || !run.running(); }));
  ASSERT_TRUE(run.running()) << run.standardError();

  for (int i = 0; i < GetParam().count; ++i) run.sendSignal(GetParam().signal);
  const long long limitMs = millisecondsOf(TerminationSignals::WORK_LIMIT);
  EXPECT_EQ(run.wait(static_cast<int>(limitMs) + 20000), 128 + GetParam().signal)
      << "the load kept the program from its end";
  // The load never came to the lock folder, so the earlier run's record is still there.
  expectRecoveryOffered();
}

INSTANTIATE_TEST_SUITE_P(Signals, DuringALoad,
                         ::testing::Values(LoadSignals{"SIGTERM", SIGTERM, 1},
                                           LoadSignals{"TwoSIGHUPs", SIGHUP, 2}),
                         [](const ::testing::TestParamInfo<LoadSignals>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(SignalEnd, WhenTheDisplayGoesAwayTheWorkAndTheSettingsAreWrittenFirst) {
  zt::test::ExtraDisplay display;
  ASSERT_FALSE(display.name().empty()) << "no X server for the program";
  const std::string testDisplay = std::getenv("DISPLAY");
  // The program, its window queries and the keys all go to that server.
  setenv("DISPLAY", display.name().c_str(), 1);
  ProgramRun run({}, {}, FirstStartLanguage::Asked);
  {
    XKeyboard ownKeys;
    const unsigned long saveDialog = startChooseAndType(run, ownKeys);
    if (saveDialog) {
      ownKeys.press("Escape");
      EXPECT_TRUE(windowGone(run, saveDialog));
    }
  }
  setenv("DISPLAY", testDisplay.c_str(), 1);
  run.closeDisplayConnection();
  ASSERT_FALSE(HasFatalFailure());

  const pid_t pid = run.processId();
  display.takeAway();
  EXPECT_NE(run.wait(), -1) << "the program must end with its display";
  expectWorkAndSettingsKept(pid);
}
