// A fault at every call the program makes on its own records, in the manner of SQLite's
// I/O-error tests. For each event (a start with a crash record, a start with settings,
// Ctrl+S, save-as, a periodic autosave, a switch of transcripts answered yes and no, a
// recovery answered yes) a clean run counts the calls on the settings folder (settings
// files, media associations, autosave copies, lock files) by kind (RecordFaultShim); then
// the event runs once per kind and call index with that one call failing. Each run is
// killed, and a clean start recovers what it offers and saves it with Ctrl+S: no text the
// user saved, or typed before the last autosave that reached the disk, may be lost or
// written over, and no setting (nor a media association) may be reset. Keys are real X key
// events; dialogs are transient windows.
#include "KillTrials.h"
#include "ProgramRun.h"
#include "XKeyboard.h"

#include "core/CrashGuard.h"
#include "core/SavedFileIdentity.h"

#include "support/PrivateDisplay.h"
#include "support/TestPaths.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using zt::test::pollUntil;
using zt::test::ProgramRun;
using zt::test::readFileBytes;
using zt::test::WindowInfo;
using zt::test::writeFileBytes;

namespace {

// The lock file of a run that crashed: no process can have this id.
const char* const DEAD_LOCK = "2147483000.lock";
// Long enough that one event sees one autosave, and a failed record update is retried
// (every second) before the next autosave could put it right.
const char* const AUTOSAVE_MS = "4000";
const char* const RECORD_NOT_WRITTEN =
    "The record with which Zettora recovers your work after a crash could not be updated";
// What the user has set: none of it may come back as a default.
const std::string SETTINGS =
    "AUTOSAVE=1\nAUTOSAVE_TIME=7\nLAST_PATH_AUTOTEXT=/home/ann/autotexts\nSHOW_BAR_LEFT=0\n";
const std::string HOTKEYS = "PLAY_HOTKEY=CTRL+ALT+80\n";
// The recording a transcript of the user's was last used with.
const std::string ASSOCIATION = "/home/ann/talk.rtf";
// The calls of each kind that fail, one per run: the first ones, where an event reads and
// starts to replace its records, and the last ones, where it puts its record in place;
// those between repeat them for other files. From each of the last ones on, every call of
// the kind also fails in a run of its own, as on a disk that stays broken: a retry then
// fails too.
constexpr long FIRST_CALLS = 2;
constexpr long LAST_CALLS = 2;

std::vector<long> chosenCalls(long count) {
  std::vector<long> calls;
  for (long at = 1; at <= count; ++at)
    if (at <= FIRST_CALLS || at > count - LAST_CALLS) calls.push_back(at);
  return calls;
}

std::string rtf(const std::string& text) {
  return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil DejaVu Sans;}}\n{\\pard\\f0\\fs24 " + text +
         "\\par}\n}";
}

std::string textOf(const fs::path& file) {
  if (!fs::exists(file)) return "<missing>";
  bool complete = false;
  const std::string text = zt::test::rtfText(readFileBytes(file), &complete);
  return complete ? text : "<incomplete>";
}


// One event's HOME: the settings folder, a transcript a.rtf and a transcript b.rtf.
struct Home {
  fs::path home, prefs, autosave, a, b, q, arm, counts, mark;
  // What the transcripts must hold after the clean start saved what it recovered, as far
  // as the run got: the act states what it saw saved or autosaved. Empty: not checked.
  mutable std::string expectA, expectB, expectQ;
  // Arms the shim: the event starts. What was expected before it is what must hold when
  // the program had to say that its crash record could not be updated.
  void startEvent() const {
    writeFileBytes(arm, "");
    beforeA = expectA;
    beforeB = expectB;
    beforeQ = expectQ;
  }
  mutable std::string beforeA, beforeB, beforeQ;
  explicit Home(const std::string& name) {
    home = zt::test::scratchDir(name);
    prefs = zt::test::preferenceDir(home.string());
    zt::test::writeQuietSettings(prefs, SETTINGS + "LAST_PATH=" + home.string() + "\n");
    writeFileBytes(prefs / "hotkeys.pref", HOTKEYS);
    writeFileBytes(prefs / "transcript-media.assoc",
                   "[{\"transcript\": \"" + ASSOCIATION +
                       "\", \"media\": \"/home/ann/talk.mp3\", \"position\": 5}]");
    autosave = prefs / "autosave";
    fs::create_directories(autosave);
    fs::permissions(autosave, fs::perms::owner_all, fs::perm_options::replace);
    a = home / "a.rtf";
    b = home / "b.rtf";
    q = home / "q.rtf";
    arm = home / "arm";
    counts = home / "counts";
    mark = home / "failed";
    writeFileBytes(a, rtf("one"));
    writeFileBytes(b, rtf("bee"));
  }
  std::map<std::string, std::string> env(const std::string& kind = {}, long at = 0,
                                         bool persist = false) const {
    std::map<std::string, std::string> e = {{"HOME", home.string()},
                                            {"ZETTORA_AUTOSAVE_MS", AUTOSAVE_MS},
                                            {"LD_PRELOAD", ZT_RECORD_FAULT_SHIM},
                                            {"ZT_FAULT_DIR", prefs.string()},
                                            {"ZT_FAULT_ARMED", arm.string()},
                                            {"ZT_FAULT_COUNTS", counts.string()},
                                            {"ZT_FAULT_MARK", mark.string()}};
    if (!kind.empty()) {
      e["ZT_FAULT_KIND"] = kind;
      e["ZT_FAULT_AT"] = std::to_string(at);
      if (persist) e["ZT_FAULT_PERSIST"] = "1";
    }
    return e;
  }
  // A crash record naming the autosave copy of the work typed into a.rtf ("one two").
  // This version's record knows a.rtf as it stands; an earlier version's does not, and
  // a.rtf was saved again after it ("one two three"): its copy is older than the file.
  void leaveCrashRecord(bool earlierVersion) const {
    const fs::path copy = autosave / "a_autosave_2026-01-01_1200.rtf";
    writeFileBytes(copy, rtf("one two"));
    const fs::path lock = autosave / DEAD_LOCK;
    std::string record = "DIRTY_STATE=DIRTY\nLAST_PROJECT=" + a.string() + "\nLAST_SAVE=" +
                         copy.string() + "\nMEDIA_FILE=\nMEDIA_POS=0\n";
    if (!earlierVersion)
      for (const auto& [key, value] : SavedFileIdentity::of(a).entries())
        record += key + "=" + value + "\n";
    writeFileBytes(lock, record);
    zt::test::setModifiedTime(lock, 1700000000);
    zt::test::setModifiedTime(copy, 1700000000);
    if (earlierVersion) writeFileBytes(a, rtf("one two three"));
  }
};

std::map<std::string, long> readCounts(const fs::path& file) {
  std::map<std::string, long> counts;
  std::istringstream in(fs::exists(file) ? readFileBytes(file) : std::string());
  std::string kind;
  long n = 0;
  while (in >> kind >> n) counts[kind] = n;
  return counts;
}

class RecordFaultSweep;

struct Event {
  std::string name;
  bool armAtStart = false;
  enum { NONE, RECORD, EARLIER_RECORD } crashRecord = NONE;
  std::vector<std::string> args;  // a.rtf given as "A"
  // Runs the event in a run (armed at the start or by the event itself), noting in the
  // Home's expectations what reached the disk. A fault may put a notice in the way of the
  // event's keys: then what was not saved or autosaved need not come back.
  std::function<void(RecordFaultSweep&, const Home&, ProgramRun&)> act;
  bool offered = false;  // the clean start must offer a recovery
  // The next start recovers and saves: events about work. Settings are read from disk.
  bool checkedByCleanStart = true;
};

class RecordFaultSweep : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(zt::test::startWindowManager()); }

 public:

  WindowInfo dialog(ProgramRun& run) {
    for (const WindowInfo& w : run.windows())
      if (w.transient) return w;
    return {};
  }
  WindowInfo dialogWithFocus(ProgramRun& run, int timeoutMs = 15000) {
    WindowInfo found;
    pollUntil([&] {
      found = dialog(run);
      return (found.id != 0 && run.hasInputFocus(found.id)) || !run.running();
    }, timeoutMs);
    return found;
  }
  WindowInfo mainWindow(ProgramRun& run) {
    WindowInfo main;
    pollUntil([&] {
      for (const WindowInfo& w : run.windows())
        if (!w.transient && zt::test::isTitled(w, "Zettora v")) main = w;
      return main.id != 0 || !run.running();
    });
    return main;
  }
  // The main window once it holds the keyboard, start-up done and no dialog open.
  bool ready(const Home& h, ProgramRun& run) {
    const WindowInfo main = mainWindow(run);
    const bool ok = main.id != 0 && pollUntil([&] { return startedUp(h, run); }) &&
                    dialog(run).id == 0 && run.activate(main.id);
    return ok;
  }
  // Start-up ran its last step (its log may not exist yet).
  static bool startedUp(const Home& h, ProgramRun& run) {
    return fs::exists(h.prefs / "log.txt") && run.startedUp();
  }
  // The start shows a dialog, or has come up without one.
  // A start beside a full test run can take long before its first call on the records: the
  // bound only ends a start that never settles.
  void startSettles(const Home& h, ProgramRun& run) {
    pollUntil([&] { return dialog(run).id != 0 || startedUp(h, run) || !run.running(); }, 60000);
  }
  static fs::path lockOf(const Home& h, ProgramRun& run) {
    return h.autosave / (std::to_string(run.processId()) + ".lock");
  }
  // Until the run's lock file names `saved` as its latest content (a failed update is
  // retried within a second or two), or a while has passed.
  void settleRecord(const Home& h, ProgramRun& run, const std::function<bool(const fs::path&)>& named) {
    pollUntil([&] { return named(fs::path(CrashGuard::read("LAST_SAVE", lockOf(h, run)))); }, 2200);
  }
  void typeAtEnd(const std::string& text) {
    keys.press("End", {"ctrl"});
    keys.type(text);
  }
  // Types into a.rtf until an autosave copy of the text is named by the run's record.
  bool autosaved(const Home& h, ProgramRun& run, const std::string& text) {
    return pollUntil([&] {
      const fs::path copy = CrashGuard::read("LAST_SAVE", lockOf(h, run));
      return copy.parent_path() == h.autosave && textOf(copy) == text;
    }, 10000);
  }

  // The next start, without faults: it recovers what is offered (any question answered
  // yes) and saves it with Ctrl+S, a save dialog being cancelled. Reports whether a
  // recovery was offered.
  bool cleanStartRecoversAndSaves(const Home& h, std::string& trouble) {
    // The killed run's log would say its start-up was done.
    fs::remove(h.prefs / "log.txt");
    ProgramRun clean({}, {{"HOME", h.home.string()}, {"ZETTORA_AUTOSAVE_MS", "600000"}});
    bool offered = false;
    WindowInfo question;
    pollUntil([&] {
      question = dialog(clean);
      return (question.id != 0 && clean.hasInputFocus(question.id)) || startedUp(h, clean) ||
             !clean.running();
    }, 20000);
    if (question.id != 0) {
      offered = question.title.rfind("Zettora was not terminated correctly", 0) == 0;
      if (!offered) trouble += "the clean start showed \"" + question.title + "\"; ";
      // Start-up may have ended before the window manager gave the question the keyboard.
      if (!clean.hasInputFocus(question.id) && !clean.activate(question.id))
        trouble += "the question never got the keyboard; ";
      keys.press("space");
      pollUntil([&] { return dialog(clean).id == 0; });
    }
    if (!ready(h, clean)) {
      trouble += "the clean start did not come up (windows:";
      for (const WindowInfo& w : clean.windows()) trouble += " \"" + w.title + "\"";
      trouble += "); ";
      return offered;
    }
    keys.press("s", {"ctrl"});
    const fs::path lock = lockOf(h, clean);
    WindowInfo saveDialog;
    pollUntil([&] {
      saveDialog = dialog(clean);
      return saveDialog.id != 0 || (CrashGuard::read("DIRTY_STATE", lock) == "CLEAN" &&
                                    !CrashGuard::read("LAST_SAVE", lock).empty());
    }, 8000);
    if (saveDialog.id != 0) {
      keys.press("Escape");
      pollUntil([&] { return dialog(clean).id == 0; });
    }
    clean.killNow();
    return offered;
  }

  // Runs the event once; "" when the invariant holds, else what broke.
  std::string runOnce(const Event& event, const std::string& kind, long at, bool persist,
                      std::map<std::string, long>* counts, bool* fired) {
    const std::string name = "sweep-" + event.name + "-" + (kind.empty() ? "count" : kind) +
                             "-" + std::to_string(at) + (persist ? "-on" : "");
    Home h(name);
    if (event.crashRecord != Event::NONE)
      h.leaveCrashRecord(event.crashRecord == Event::EARLIER_RECORD);
    if (event.armAtStart) h.startEvent();
    // Told that a recovery may be incomplete until the record is written again (a disk
    // that keeps refusing it), the user can rely only on what it held before the event.
    bool told = false;
    std::vector<std::string> args;
    for (const std::string& arg : event.args) args.push_back(arg == "A" ? h.a.string() : arg);
    {
      ProgramRun run(args, h.env(kind, at, persist));
      event.act(*this, h, run);
      for (const WindowInfo& w : run.windows())
        told = told || (w.transient && w.title.rfind(RECORD_NOT_WRITTEN, 0) == 0);
      run.killNow();
    }
    if (counts) *counts = readCounts(h.counts);
    if (fired) *fired = fs::exists(h.mark);

    std::string trouble;
    const bool offered = event.checkedByCleanStart && cleanStartRecoversAndSaves(h, trouble);
    if (event.offered && !offered) trouble += "no recovery was offered; ";
    const auto expectText = [&](const char* which, const fs::path& file, const std::string& text,
                                const std::string& before) {
      const std::string now = textOf(file);
      if (!text.empty() && now != text && !(told && now == before))
        trouble += std::string(which) + " holds \"" + now + "\", not \"" + text + "\"; ";
    };
    expectText("a.rtf", h.a, h.expectA, h.beforeA);
    expectText("b.rtf", h.b, h.expectB, h.beforeB);
    expectText("q.rtf", h.q, h.expectQ, h.beforeQ);
    const auto expectSetting = [&](const fs::path& file, const char* key, const char* value) {
      const std::map<std::string, std::string> stored = zt::test::readPrefFile(file);
      const auto it = stored.find(key);
      if (it == stored.end() || it->second != value)
        trouble += std::string("the setting ") + key + " was reset; ";
    };
    expectSetting(h.prefs / "prefs.pref", "AUTOSAVE_TIME", "7");
    expectSetting(h.prefs / "prefs.pref", "LAST_PATH_AUTOTEXT", "/home/ann/autotexts");
    expectSetting(h.prefs / "hotkeys.pref", "PLAY_HOTKEY", "CTRL+ALT+80");
    const fs::path associations = h.prefs / "transcript-media.assoc";
    if (!fs::exists(associations) ||
        readFileBytes(associations).find(ASSOCIATION) == std::string::npos)
      trouble += "the media associations were reset; ";
    return trouble;
  }

  // The clean run counts; then one run per kind and index fails that call.
  void sweep(const Event& event) {
    std::map<std::string, long> counts;
    const std::string clean = runOnce(event, "", 0, false, &counts, nullptr);
    ASSERT_EQ("", clean) << event.name << " without a fault";
    long calls = 0;
    for (const auto& entry : counts) calls += entry.second;
    ASSERT_GT(calls, 0) << event.name << ": no call on the records was counted";
    std::ostringstream seen;
    for (const auto& [kind, n] : counts) seen << kind << " " << n << ", ";
    std::cout << "[ sweep    ] " << event.name << ": " << seen.str() << std::endl;
    // ZT_SWEEP_ONLY=kind:index reproduces one case ("kind:index+": with the later calls).
    const char* only = std::getenv("ZT_SWEEP_ONLY");
    for (const auto& [kind, n] : counts) {
      for (long at : chosenCalls(n)) {
        for (const bool persist : {false, true}) {
          if (persist && at <= n - LAST_CALLS) continue;
          const std::string which = kind + ":" + std::to_string(at) + (persist ? "+" : "");
          if (only && which != only) continue;
          bool fired = false;
          const std::string trouble = runOnce(event, kind, at, persist, nullptr, &fired);
          EXPECT_EQ("", trouble) << event.name << ": " << kind << " call " << at
                                 << (persist ? " and every later one" : "") << " failing"
                                 << (fired ? "" : " (not reached)");
        }
      }
    }
  }

  zt::test::XKeyboard keys;
};

// The program starts over a crash record and is killed at its question.
Event startWithRecord(const std::string& name, bool earlierVersion) {
  Event event;
  event.name = name;
  event.armAtStart = true;
  event.crashRecord = earlierVersion ? Event::EARLIER_RECORD : Event::RECORD;
  event.offered = true;
  event.act = [earlierVersion](RecordFaultSweep& t, const Home& h, ProgramRun& run) {
    h.expectA = earlierVersion ? "one two three" : "one two";
    t.startSettles(h, run);
  };
  return event;
}

// The question is answered yes, and the run killed once the work is back.
Event recoveryAnsweredYes(const std::string& name, bool earlierVersion) {
  Event event = startWithRecord(name, earlierVersion);
  event.armAtStart = false;
  event.act = [earlierVersion](RecordFaultSweep& t, const Home& h, ProgramRun& run) {
    h.expectA = earlierVersion ? "one two three" : "one two";
    const WindowInfo question = t.dialogWithFocus(run, 20000);
    if (question.title.rfind("Zettora was not terminated correctly", 0) != 0) return;
    h.startEvent();
    t.keys.press("space");
    pollUntil([&] { return t.dialog(run).id == 0; });
    t.settleRecord(h, run, [&](const fs::path& copy) { return !copy.empty(); });
    pollUntil([&] { return !fs::exists(h.autosave / DEAD_LOCK); }, 1500);
  };
  return event;
}

TEST_F(RecordFaultSweep, StartWithACrashRecord) { sweep(startWithRecord("start-record", false)); }
TEST_F(RecordFaultSweep, RecoveryAnsweredYes) { sweep(recoveryAnsweredYes("recovery-yes", false)); }
// An earlier version's record: the saved transcript is newer than its copy.
TEST_F(RecordFaultSweep, StartWithAnEarlierVersionsRecord) {
  sweep(startWithRecord("start-earlier-record", true));
}
TEST_F(RecordFaultSweep, RecoveryOfAnEarlierVersionsRecordAnsweredYes) {
  sweep(recoveryAnsweredYes("recovery-earlier-yes", true));
}

// The start reads the settings; the window's size, stored as it settles, is written
// within a second or two. A start that asks for the language (as a first start does) is
// answered with English, which is written too.
TEST_F(RecordFaultSweep, StartWithSettings) {
  Event event;
  event.name = "start-settings";
  event.armAtStart = true;
  event.checkedByCleanStart = false;
  event.act = [](RecordFaultSweep& t, const Home& h, ProgramRun& run) {
    const fs::path prefs = h.prefs / "prefs.pref";
    const fs::file_time_type before = fs::last_write_time(prefs);
    WindowInfo language;
    pollUntil([&] {
      for (const WindowInfo& w : run.windows())
        if (!w.transient && w.width == ProgramRun::LANGUAGE_DIALOG_WIDTH &&
            w.height == ProgramRun::LANGUAGE_DIALOG_HEIGHT)
          language = w;
      return language.id != 0 || t.dialog(run).id != 0 || t.startedUp(h, run) || !run.running();
    }, 20000);
    if (language.id != 0) {
      pollUntil([&] { return run.hasInputFocus(language.id); });
      t.keys.press("Tab");  // from Deutsch to English
      t.keys.press("Return");
    }
    pollUntil([&] { return t.startedUp(h, run); });
    pollUntil([&] { return fs::last_write_time(prefs) != before; }, 3000);
  };
  sweep(event);
}

TEST_F(RecordFaultSweep, CtrlS) {
  Event event;
  event.name = "ctrl-s";
  event.args = {"-T", "A"};
  event.act = [](RecordFaultSweep& t, const Home& h, ProgramRun& run) {
    if (!t.ready(h, run)) return;
    t.typeAtEnd(" two");
    if (!t.autosaved(h, run, "one two")) return;
    h.expectA = "one two";
    t.typeAtEnd(" three");
    h.startEvent();
    t.keys.press("s", {"ctrl"});
    if (pollUntil([&] { return textOf(h.a) == "one two three"; })) h.expectA = "one two three";
    t.settleRecord(h, run, [&](const fs::path& saved) { return saved == h.a; });
  };
  sweep(event);
}

TEST_F(RecordFaultSweep, SaveAs) {
  Event event;
  event.name = "save-as";
  event.args = {"-T", "A"};
  event.act = [](RecordFaultSweep& t, const Home& h, ProgramRun& run) {
    if (!t.ready(h, run)) return;
    t.typeAtEnd(" two");
    if (!t.autosaved(h, run, "one two")) return;
    h.expectA = "one two";
    h.startEvent();
    t.keys.press("s", {"ctrl", "shift"});
    const WindowInfo chooser = t.dialogWithFocus(run);
    if (chooser.id == 0) return;
    // The dialog starts in the HOME ("LAST_PATH"), so a bare name is enough. A chooser still
    // filling its list may drop the first keys: the name is typed again while it stays.
    for (int attempt = 0; attempt < 5 && t.dialog(run).id == chooser.id; ++attempt) {
      t.keys.press("a", {"ctrl"});
      t.keys.typePath(h.q.filename().string());
      t.keys.press("Return");
      pollUntil([&] { return t.dialog(run).id != chooser.id; }, 2000);
    }
    if (pollUntil([&] { return textOf(h.q) == "one two"; })) {
      // The user kept a.rtf as it was and goes on under the new name; no notice about the
      // record excuses writing the older work back into a.rtf.
      h.expectA = "one";
      h.beforeA = "one";
      h.expectQ = "one two";
    }
    t.settleRecord(h, run, [&](const fs::path& saved) { return saved == h.q; });
  };
  sweep(event);
}

TEST_F(RecordFaultSweep, PeriodicAutosave) {
  Event event;
  event.name = "autosave";
  event.args = {"-T", "A"};
  event.act = [](RecordFaultSweep& t, const Home& h, ProgramRun& run) {
    if (!t.ready(h, run)) return;
    h.expectA = "one";
    t.typeAtEnd(" two");
    // The autosave after the typing is the event: from its start on, calls count.
    const auto autosaves = [&] {
      const std::string log = readFileBytes(h.prefs / "log.txt");
      std::size_t n = 0;
      for (std::size_t at = log.find("AUTOSAVE - END"); at != std::string::npos;
           at = log.find("AUTOSAVE - END", at + 1))
        ++n;
      return n;
    };
    pollUntil([&] { return fs::exists(h.prefs / "log.txt"); });
    h.startEvent();
    const std::size_t before = autosaves();
    pollUntil([&] { return autosaves() > before; }, 10000);
    // The copy on disk, then its record.
    const bool copied = pollUntil([&] {
      for (const auto& entry : fs::directory_iterator(h.autosave))
        if (entry.path().extension() == ".rtf" && textOf(entry.path()) == "one two") return true;
      return false;
    }, 2000);
    if (copied) h.expectA = "one two";
    t.settleRecord(h, run, [&](const fs::path& copy) { return copy.parent_path() == h.autosave; });
  };
  event.offered = true;
  sweep(event);
}

Event switchEvent(const std::string& name, bool saveFirst) {
  Event event;
  event.name = name;
  event.args = {"-T", "A"};
  event.act = [saveFirst](RecordFaultSweep& t, const Home& h, ProgramRun& run) {
    if (!t.ready(h, run)) return;
    t.typeAtEnd(" two");
    if (!t.autosaved(h, run, "one two")) return;
    h.expectA = "one two";
    h.expectB = "bee";
    h.startEvent();
    t.keys.press("o", {"ctrl"});
    const WindowInfo chooser = t.dialogWithFocus(run);
    if (chooser.id == 0) return;
    t.keys.press("l", {"ctrl"});
    t.keys.typePath(h.b.string());
    t.keys.press("Return");
    pollUntil([&] { return t.dialog(run).id != chooser.id; });
    const WindowInfo question = t.dialogWithFocus(run);
    if (question.title.rfind("Would you like to save the changes", 0) != 0) return;
    if (saveFirst) {
      t.keys.press("Return");  // yes, the default
    } else {
      t.keys.press("Tab");  // from yes to no
      t.keys.press("space");
    }
    // Declined: the text typed into a.rtf is not to come back into it.
    if (pollUntil([&] { return t.dialog(run).id != question.id; }) && !saveFirst) h.expectA = "one";
    t.settleRecord(h, run, [&](const fs::path& saved) { return saved == h.b; });
  };
  return event;
}

TEST_F(RecordFaultSweep, SwitchAnsweredYes) { sweep(switchEvent("switch-yes", true)); }
TEST_F(RecordFaultSweep, SwitchAnsweredNo) { sweep(switchEvent("switch-no", false)); }

}  // namespace
