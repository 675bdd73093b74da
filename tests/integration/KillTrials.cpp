#include "KillTrials.h"

#include "ProgramRun.h"
#include "XKeyboard.h"

#include "core/CrashGuard.h"
#include "core/SafeFileReplace.h"
#include "support/TempHome.h"
#include "support/TestPaths.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <functional>
#include <chrono>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <map>
#include <sstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace zt::test {
namespace {

// A process id that no process can have (above the kernel's largest): the lock file of
// the "crashed" run the chain starts from.
const char* const SEED_LOCK = "2147483000.lock";
const char* const SEED_TEXT = "start";

// Autosave on; the run's environment shortens the period to AUTOSAVE_MS.
const char* const AUTOSAVE_MS = "200";
const char* const PREFS =
    "AUTOSAVE=1\nAUTOSAVE_TIME=1\nLANGUAGE=en\nLAST_VERSION=7.0.6\n"
    "NEWS_HINT_VERSION=7.0.6\nWINDOW_HEIGHT=720\nWINDOW_MAXIMIZED=0\nWINDOW_WIDTH=1024\n";

// What happens in trial `index`. The moments vary with the index only.
struct Schedule {
  enum Kind { WHILE_ASKING, DURING_RECOVERY, AFTER_RECOVERY, TYPING, SETTLED } kind = TYPING;
  std::string typed;  // lower-case words, each after a blank
  size_t saveAfter = std::string::npos;  // Ctrl+S after this many typed characters
  int killDelayMs = 0;                    // after the last key was sent
};

std::string word(long n) {
  std::string w;
  do {
    w += static_cast<char>('a' + n % 26);
    n /= 26;
  } while (n > 0);
  return w;
}

Schedule scheduleFor(long index) {
  Schedule s;
  if (index % 10 == 3) s.kind = Schedule::WHILE_ASKING;
  if (index % 10 == 5) s.kind = Schedule::DURING_RECOVERY;
  if (index % 10 == 7) s.kind = Schedule::AFTER_RECOVERY;
  // Words of three letters or more: the autotext mnemonics (two letters) never match.
  s.typed = " t" + word(index) + "o w" + word(index * 7 + 3) + "o k" + word(index * 13 + 11) + "o";
  if (index % 3 == 0) s.saveAfter = s.typed.size() / 2;
  // Spread over 0..520 ms in steps of 40 ms, so kills fall before, between and inside
  // the autosaves (every 200 ms) and the saves.
  s.killDelayMs = static_cast<int>((index * 5) % 14) * 40;
  // While the copy loads and the lock files change hands: 0..100 ms after the answer.
  if (s.kind == Schedule::DURING_RECOVERY) s.killDelayMs = static_cast<int>(index / 10 % 5) * 25;
  return s;
}

timespec modified(const fs::path& file) {
  struct stat st {};
  if (::lstat(file.c_str(), &st) != 0) return timespec{0, 0};
  return st.st_mtim;
}

bool before(const timespec& a, const timespec& b) {
  return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

timespec wallNow() {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  return now;
}

bool processRuns(int pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

// The text of a copy or transcript: RTF through rtfText, plain text without its final
// line ends.
std::string fileText(const fs::path& file, bool* complete) {
  const std::string bytes = readFileBytes(file);
  if (file.extension() == ".rtf") return rtfText(bytes, complete);
  std::string text = bytes;
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  *complete = true;
  return text;
}

// The lock files in the folder of other processes than `runningPid`.
std::vector<fs::path> orphanLocks(const fs::path& autosaveDir, int runningPid) {
  std::vector<fs::path> locks;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(autosaveDir, ec)) {
    const int pid = CrashGuard::lockFilePid(entry.path().filename().string());
    if (pid > 0 && pid != runningPid) locks.push_back(entry.path());
  }
  return locks;
}

// The dialog over the main window, or 0.
unsigned long question(ProgramRun& program) {
  for (const WindowInfo& w : program.windows())
    if (w.transient) return w.id;
  return 0;
}

unsigned long mainWindow(ProgramRun& program) {
  for (const WindowInfo& w : program.windows())
    if (!w.transient && isTitled(w, "Zettora")) return w.id;
  return 0;
}

// No question is left and the keyboard focus is back in the main window.
bool backInMainWindow(ProgramRun& program) {
  return question(program) == 0 && program.hasInputFocus(mainWindow(program));
}

// One run of the chain: what it started from and what was typed into it.
struct Run {
  std::string base;
  std::string typed;
  timespec spawned{};
  int pid = 0;
};

class Chain {
 public:
  explicit Chain(KillChainResult& result) : result(result) {
    home = tempHome();
    prefDir = preferenceDir(home.string());
    autosaveDir = prefDir / "autosave";
    workDir = home / "work";
    project = workDir / "project.rtf";
  }

  void seed() {
    fs::create_directories(autosaveDir);
    fs::permissions(autosaveDir, fs::perms::owner_all, fs::perm_options::replace);
    fs::create_directories(workDir);
    writeFileBytes(prefDir / "prefs.pref", PREFS);
    writeFileBytes(project, std::string("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil DejaVu Sans;}}\n"
                                        "{\\pard\\f0\\fs24 ") +
                                SEED_TEXT + "\\par}\n}");
    writeFileBytes(autosaveDir / SEED_LOCK,
                   "DIRTY_STATE=CLEAN\nLAST_PROJECT=" + project.string() +
                       "\nLAST_SAVE=" + project.string() + "\nMEDIA_FILE=\nMEDIA_POS=0\n");
  }

  void trial(long index, bool last) {
    Schedule schedule = scheduleFor(index);
    if (last) schedule.kind = Schedule::SETTLED;
    Run run;
    run.base = offeredText(index);
    if (!failuresBefore()) return;
    run.typed = schedule.typed;
    run.spawned = wallNow();

    ProgramRun program({}, {{"ZETTORA_AUTOSAVE_MS", AUTOSAVE_MS}});
    run.pid = program.processId();
    runs.push_back(run);
    auto stop = [&](const std::string& why) {
      fail(index, why + "\n" + program.standardError());
      program.killNow();
    };
    if (schedule.kind == Schedule::SETTLED) return settled(index, program, stop);

    // The question comes over the main window once start-up found the lock file.
    if (!pollUntil([&] {
          const unsigned long dialog = question(program);
          return dialog != 0 && program.hasInputFocus(dialog);
        }))
      return stop("no recovery question was asked");
    if (schedule.kind == Schedule::WHILE_ASKING) {
      ++result.killedWhileAsking;
      return program.killNow();
    }
    keyboard.press("space");
    if (schedule.kind == Schedule::DURING_RECOVERY) {
      std::this_thread::sleep_for(std::chrono::milliseconds(schedule.killDelayMs));
      ++result.killedDuringRecovery;
      return program.killNow();
    }
    // The recovery writes this run's lock file and then removes the orphans.
    const fs::path ownLock = autosaveDir / (std::to_string(run.pid) + ".lock");
    if (!pollUntil(
            [&] { return fs::exists(ownLock) && orphanLocks(autosaveDir, run.pid).empty(); }))
      return stop("the work was not recovered");
    if (schedule.kind == Schedule::AFTER_RECOVERY) {
      ++result.killedAfterRecovery;
      return program.killNow();
    }
    if (!pollUntil([&] { return backInMainWindow(program); }))
      return stop("the main window did not get the focus back");

    keyboard.press("End", {"ctrl"});
    const std::string& typed = schedule.typed;
    const size_t split = std::min(schedule.saveAfter, typed.size());
    keyboard.type(typed.substr(0, split));
    if (schedule.saveAfter != std::string::npos) keyboard.press("s", {"ctrl"});
    keyboard.type(typed.substr(split));
    std::this_thread::sleep_for(std::chrono::milliseconds(schedule.killDelayMs));
    program.killNow();
  }

  // The last trial of a chain waits for each write before it goes on, so every chain
  // proves without timing luck that a save after a recovery goes to the project, that
  // the autosave runs and records its copy, and that the kill then offers all of it.
  void settled(long index, ProgramRun& program, const std::function<void(std::string)>& stop) {
    Run& run = runs.back();
    const std::string saved = run.base + run.typed.substr(0, run.typed.size() / 2);
    const std::string all = run.base + run.typed;
    if (!acceptRecovery(program, keyboard, autosaveDir)) return stop("the work was not recovered");
    keyboard.press("End", {"ctrl"});
    keyboard.type(run.typed.substr(0, run.typed.size() / 2));
    keyboard.press("s", {"ctrl"});
    if (!pollUntil([&] { return textOf(project) == saved; }))
      return stop("Ctrl+S did not save \"" + saved + "\" to the project: \"" +
                  textOf(project) + "\"");
    keyboard.type(run.typed.substr(run.typed.size() / 2));
    const fs::path ownLock = autosaveDir / (std::to_string(run.pid) + ".lock");
    if (!pollUntil([&] {
          const std::string copy = CrashGuard::read("LAST_SAVE", ownLock);
          return copy != project.string() && textOf(copy) == all;
        }))
      return stop("no autosave copy of \"" + all + "\" was recorded");
    program.killNow();
    settledText = all;
  }

  // After the last trial: what its kill left must pass the same checks, and it must offer
  // everything the settled trial saw written.
  void finish(long index) {
    const std::string offered = offeredText(index);
    if (offered != settledText)
      fail(index, "after the settled trial \"" + offered + "\" is offered, not \"" +
                      settledText + "\"");
  }

 private:
  std::string textOf(const fs::path& file) {
    bool complete = false;
    const std::string text = fs::exists(file) ? fileText(file, &complete) : std::string();
    return complete ? text : std::string();
  }

  bool failuresBefore() const { return result.failures.empty(); }

  void fail(long index, const std::string& what) {
    std::ostringstream out;
    out << "trial " << index << ": " << what;
    result.failures.push_back(out.str());
  }

  // Whether the text is what run `r` could have saved: its base and a prefix of what
  // was typed into it; `typedChars` receives the length of that prefix.
  static bool fromRun(const Run& r, const std::string& text, size_t* typedChars) {
    if (text.size() < r.base.size() || text.compare(0, r.base.size(), r.base) != 0)
      return false;
    const std::string rest = text.substr(r.base.size());
    if (rest.size() > r.typed.size() || r.typed.compare(0, rest.size(), rest) != 0) return false;
    if (typedChars) *typedChars = rest.size();
    return true;
  }

  bool fromAnyRun(const std::string& text) const {
    if (text == SEED_TEXT) return true;
    for (const Run& r : runs)
      if (fromRun(r, text, nullptr)) return true;
    return false;
  }

  // Checks what the last kill left and returns the text the next start will offer.
  std::string offeredText(long index) {
    CrashGuard scanner(static_cast<int>(::getpid()));
    scanner.setLockDirectory(autosaveDir);
    const std::vector<int> pids = {static_cast<int>(::getpid())};
    const fs::path newest = scanner.getNewestOrphanedLockFile(pids);
    const LockfileData record = scanner.getOrphanLockData(pids);
    if (newest.empty() || !CrashGuard::isValidLockfileData(record)) {
      fail(index, "no work is offered after the kill");
      return {};
    }
    const fs::path offered = record.lastSave;
    if (record.lastProject != project.string())
      fail(index, "the offered project is \"" + record.lastProject + "\"");
    bool complete = false;
    const std::string text = fileText(offered, &complete);
    if (!fs::exists(offered) || !complete) {
      fail(index, "the offered file " + offered.string() + " is missing or truncated");
      return {};
    }
    if (runs.empty()) return text;

    const Run& last = runs.back();
    size_t typedChars = 0;
    if (!fromRun(last, text, &typedChars))
      fail(index, "the offered text \"" + text + "\" is not the last run's \"" + last.base +
                      "\" plus what was typed into it (\"" + last.typed + "\")");
    if (text != last.base) {
      if (offered == project)
        ++result.offeredSavedProject;
      else
        ++result.offeredAutosaveCopy;
    }

    // Newest work: every file the killed run finished before its last lock write holds
    // no more than the lock offers (files from the same coarse clock tick are skipped).
    const timespec lockTime = modified(newest);
    std::vector<fs::path> files = {project};
    for (const auto& entry : fs::directory_iterator(autosaveDir))
      if (entry.path().extension() == ".rtf" || entry.path().extension() == ".txt")
        files.push_back(entry.path());
    for (const fs::path& file : files) {
      if (!fs::exists(file)) continue;
      bool whole = false;
      const std::string content = fileText(file, &whole);
      if (!whole || !fromAnyRun(content)) {
        fail(index, "truncated or foreign content in " + file.string() + ": \"" + content +
                        "\"");
        continue;
      }
      const timespec written = modified(file);
      size_t chars = 0;
      if (!before(written, last.spawned) && before(written, lockTime) &&
          fromRun(last, content, &chars) && chars > typedChars)
        fail(index, file.string() + " holds newer work (\"" + content +
                        "\") than the lock offers (\"" + text + "\")");
    }
    checkTemporaryFiles(index);
    if (CrashGuard::projectChangedSinceRecord(record))
      return continueFromProject(index, newest, typedChars);
    return text;
  }

  // The project was saved after the lock's last update: it must hold at least what the
  // copy holds. The newest lock then names the project, as the seed does.
  std::string continueFromProject(long index, const fs::path& newest, size_t copyChars) {
    ++result.savedAfterTheRecord;
    const std::string saved = textOf(project);
    size_t savedChars = 0;
    if (!fromRun(runs.back(), saved, &savedChars) || savedChars < copyChars)
      fail(index, "the project saved after the record holds \"" + saved +
                      "\", less than the copy the record names");
    writeFileBytes(newest, "DIRTY_STATE=CLEAN\nLAST_PROJECT=" + project.string() +
                               "\nLAST_SAVE=" + project.string() + "\nMEDIA_FILE=\nMEDIA_POS=0\n");
    return saved;
  }

  // A temporary file of an interrupted save may stay only until the next save into its
  // folder by a later run: that save removes every stale one.
  void checkTemporaryFiles(long index) {
    for (const fs::path& folder : {autosaveDir, workDir}) {
      // The latest run that finished a save into the folder.
      int latestSaver = -1;
      for (size_t r = 0; r < runs.size(); ++r)
        for (const auto& entry : fs::directory_iterator(folder)) {
          const std::string name = entry.path().filename().string();
          if (name[0] == '.' || CrashGuard::lockFilePid(name) > 0) continue;
          if (!before(modified(entry.path()), runs[r].spawned)) latestSaver = static_cast<int>(r);
        }
      for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        int pid = saveTemporaryPid(name);
        if (pid == 0 && name.size() > 9 && name[0] == '.' &&
            name.compare(name.size() - 9, 9, ".lock.tmp") == 0)
          pid = std::atoi(name.c_str() + 1);
        if (pid == 0) continue;
        int owner = -1;
        for (size_t r = 0; r < runs.size(); ++r)
          if (runs[r].pid == pid) owner = static_cast<int>(r);
        if (owner < 0) {
          fail(index, "a temporary file of no run of the chain: " + name);
        } else if (owner < latestSaver && !processRuns(pid)) {
          fail(index, "the temporary file " + (folder / name).string() +
                          " outlived a later save into its folder");
        }
      }
    }
  }

  KillChainResult& result;
  XKeyboard keyboard;
  fs::path home, prefDir, autosaveDir, workDir, project;
  std::vector<Run> runs;
  std::string settledText;
};

}  // namespace

bool acceptRecovery(ProgramRun& program, XKeyboard& keyboard, const fs::path& autosaveDir) {
  if (!pollUntil([&] {
        const unsigned long dialog = question(program);
        return dialog != 0 && program.hasInputFocus(dialog);
      }))
    return false;
  keyboard.press("space");
  const fs::path ownLock = autosaveDir / (std::to_string(program.processId()) + ".lock");
  return pollUntil([&] {
           return fs::exists(ownLock) && orphanLocks(autosaveDir, program.processId()).empty();
         }) &&
         pollUntil([&] { return backInMainWindow(program); });
}

KillChainResult runKillChain(int firstIndex, int trials) {
  KillChainResult result;
  Chain chain(result);
  chain.seed();
  for (int i = 0; i < trials && result.failures.empty(); ++i) {
    chain.trial(firstIndex + i, i + 1 == trials);
    ++result.trials;
  }
  if (result.failures.empty()) chain.finish(firstIndex + trials);
  return result;
}

std::string rtfText(const std::string& bytes, bool* complete) {
  std::string text;
  std::vector<bool> skipping = {false};
  bool groupStart = false;
  bool closed = false;
  bool wellFormed = bytes.rfind("{\\rtf", 0) == 0;
  size_t i = 0;
  auto skip = [&] { return skipping.back(); };
  while (i < bytes.size() && wellFormed) {
    const char c = bytes[i];
    if (closed) {
      if (c != '\n' && c != '\r' && c != ' ') wellFormed = false;
      ++i;
      continue;
    }
    if (c == '{') {
      skipping.push_back(skip());
      groupStart = true;
      ++i;
    } else if (c == '}') {
      skipping.pop_back();
      if (skipping.empty()) wellFormed = false;
      if (skipping.size() == 1) closed = true;
      groupStart = false;
      ++i;
    } else if (c == '\\' && i + 1 < bytes.size()) {
      const char next = bytes[i + 1];
      if (std::isalpha(static_cast<unsigned char>(next))) {
        size_t end = i + 1;
        while (end < bytes.size() && std::isalpha(static_cast<unsigned char>(bytes[end]))) ++end;
        const std::string control = bytes.substr(i + 1, end - i - 1);
        if (end < bytes.size() && bytes[end] == '-') ++end;
        while (end < bytes.size() && std::isdigit(static_cast<unsigned char>(bytes[end]))) ++end;
        if (end < bytes.size() && bytes[end] == ' ') ++end;
        static const char* const destinations[] = {"fonttbl", "colortbl", "stylesheet", "info",
                                                   "listtable", "listoverridetable", "pict"};
        bool destination = false;
        for (const char* d : destinations) destination |= control == d;
        if (groupStart && destination) skipping.back() = true;
        if (!skip() && (control == "par" || control == "line")) text += '\n';
        if (!skip() && control == "tab") text += '\t';
        groupStart = false;
        i = end;
      } else if (next == '*') {
        skipping.back() = true;
        i += 2;
      } else if (next == '\'' && i + 3 < bytes.size()) {
        if (!skip()) text += static_cast<char>(std::stoi(bytes.substr(i + 2, 2), nullptr, 16));
        i += 4;
      } else {
        if (!skip() && (next == '{' || next == '}' || next == '\\')) text += next;
        i += 2;
      }
    } else {
      if (c != '\n' && c != '\r' && !skip()) text += c;
      groupStart = false;
      ++i;
    }
  }
  if (complete) *complete = wellFormed && closed;
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

}  // namespace zt::test
