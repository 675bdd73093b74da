// The foot-switch reader against the fake HID layer: every known model is found, its
// recorded reports become the right pedal states, and connect, state changes and loss reach
// the panel as queued events in order.
#include "input/FootCtrl.h"

#include "FakeHidDeviceLayer.h"
#include "support/GuiTestHelpers.h"
#include "support/LogCapture.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/log.h>

#include <fstream>
#include <optional>
#include <sstream>

using zt::test::FakeHidDeviceLayer;
using zt::test::FakeHidState;
using zt::test::LogCapture;

namespace {

// One recorded session of a device: its ids, the model name the reader must report, and the
// read results in order (nullopt: no report waiting) with the state each must decode to.
struct Recording {
  int vendor = 0, product = 0, release = 0;
  std::string name;
  bool supported = true;
  std::vector<std::pair<std::optional<std::vector<unsigned char>>, int>> reads;
};

// Reads a text file in which a "device" line starts a recording and the lines after it are its
// reads. Blank lines, lines starting with # and reads before the first device are skipped. For
// example, "04 00 -> 2" becomes the report {0x04, 0x00} with the expected state 2.
std::vector<Recording> loadRecordings() {
  std::ifstream in((zt::test::dataDir() / "input") / "footswitch_reports.txt");
  std::vector<Recording> result;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    if (line.rfind("device ", 0) == 0) {
      Recording r;
      unsigned v = 0, p = 0, rel = 0;
      char name[128] = {};
      // The ids are read as hexadecimal. The last conversion takes the rest of the line, spaces
      // included, and its limit of 127 leaves room for the terminator.
      std::sscanf(line.c_str(), "device %x:%x %x %127[^\n]", &v, &p, &rel, name);
      r.vendor = static_cast<int>(v);
      r.product = static_cast<int>(p);
      r.release = static_cast<int>(rel);
      r.name = name;
      const std::string mark = " unsupported";
      // The size test keeps the subtraction from wrapping around for short names. The suffix is
      // cut off because the reader reports the bare model name.
      if (r.name.size() > mark.size() &&
          r.name.compare(r.name.size() - mark.size(), mark.size(), mark) == 0) {
        r.supported = false;
        r.name.resize(r.name.size() - mark.size());
      }
      result.push_back(r);
      continue;
    }
    if (result.empty()) continue;
    if (line == "idle") {
      // The -1 is only a filler: users of the recording check for a missing report before they
      // look at the state.
      result.back().reads.push_back({std::nullopt, -1});
      continue;
    }
    const auto arrow = line.find("->");
    std::istringstream bytes(line.substr(0, arrow));
    std::vector<unsigned char> report;
    unsigned b;
    while (bytes >> std::hex >> b) report.push_back(static_cast<unsigned char>(b));
    // The state after the arrow is decimal, unlike the bytes before it, and std::stoi throws if no
    // number follows.
    result.back().reads.push_back({report, std::stoi(line.substr(arrow + 2))});
  }
  return result;
}

// One received event. The type, id, state and previous fields come from the event itself; the
// WhenHandled fields are read from the reader when the handler runs, which may be later than the
// moment the event was posted.
struct SeenEvent {
  wxEventType type;
  int id;
  int state;
  long previous;
  bool handleWhenHandled;
  int previousButtonWhenHandled;
  std::string modelWhenHandled;

  // Leaves out the id and the WhenHandled fields, so tests that need those check them separately.
  std::string describe() const {
    std::ostringstream s;
    if (type == FS_CONNECT_EVENT) s << "connect";
    else if (type == FS_DISCONNECT_EVENT) s << "disconnect";
    else if (type == FS_STATE_EVENT) s << "state " << state << " from " << previous;
    else s << "other";
    return s.str();
  }
};

// A frame with a panel that records the reader's events as the main window would see them.
class Receiver {
 public:
  Receiver() {
    frame = new wxFrame(nullptr, wxID_ANY, "foot switch");
    panel = new wxPanel(frame);
    for (const auto* t : {&FS_CONNECT_EVENT, &FS_DISCONNECT_EVENT, &FS_STATE_EVENT})
      panel->Bind(*t, [this](wxCommandEvent& e) { record(e); });
  }
  // Destroying the frame takes its child panel with it, so the panel needs no cleanup of its own.
  ~Receiver() { frame->Destroy(); }

  void record(wxCommandEvent& e) {
    SeenEvent s{e.GetEventType(), e.GetId(), e.GetInt(), e.GetExtraLong(), false, -1, ""};
    // Without a reader the snapshot keeps its defaults: false, -1 and an empty name. That is the
    // case in tests that do not set the pointer, or that clear it before the reader is destroyed.
    if (reader) {
      s.handleWhenHandled = reader->getHandle() != nullptr;
      s.previousButtonWhenHandled = reader->getPreviousButton();
      if (reader->getHandle()) s.modelWhenHandled = reader->getHandle()->model.name;
    }
    events.push_back(s);
  }

  std::vector<std::string> described() const {
    std::vector<std::string> out;
    for (const auto& e : events) out.push_back(e.describe());
    return out;
  }

  wxFrame* frame;
  wxPanel* panel;
  FootCtrl* reader = nullptr;
  std::vector<SeenEvent> events;
};

// One scheduler tick's worth of work: the tick queues FS_EVENT, the event loop runs it and
// delivers whatever it posted.
void tick(FootCtrl& reader) {
  reader.onTask(-1);
  // Handling one event can post another, so several passes are made within the same tick. A pass
  // with nothing pending does nothing.
  for (int i = 0; i < 3; ++i) wxTheApp->ProcessPendingEvents();
}

// Member order matters: the reader is declared last and so destroyed first, while the panel it
// posts to still exists.
struct Rig {
  std::shared_ptr<FakeHidState> hid = std::make_shared<FakeHidState>();
  Receiver receiver;
  std::unique_ptr<FootCtrl> reader;
  Rig() {
    reader = std::make_unique<FootCtrl>(receiver.panel,
                                        std::make_unique<FakeHidDeviceLayer>(hid));
    // Set only after construction, but before the first tick, so that handlers can inspect the
    // reader.
    receiver.reader = reader.get();
  }
};

}  // namespace

// Feeds each recording through a fresh rig, one read per tick, and then unplugs the device.
// Events, log lines and the order of library calls are checked against what the recording implies.
TEST(FootCtrl, ReplaysRecordedReportsOfEveryDeviceRow) {
  const std::vector<Recording> recordings = loadRecordings();
  // One recording for each of the 15 rows in the device table, so a short or missing file fails
  // here rather than passing with nothing tested.
  ASSERT_EQ(recordings.size(), 15u);
  int index = 0;
  for (const Recording& rec : recordings) {
    SCOPED_TRACE(rec.name + " #" + std::to_string(index));
    LogCapture log;
    Rig rig;
    const std::string path = "usb-" + std::to_string(index++);
    auto dev = rig.hid->attach(rec.vendor, rec.product, rec.release, path);
    for (const auto& [report, state] : rec.reads)
      dev->reports.push_back(report ? *report : std::vector<unsigned char>());

    std::vector<std::string> expected = {"connect"};
    int current = 0;
    for (const auto& [report, state] : rec.reads) {
      // Only changes are expected as events. States 2, 2, 0 give "state 2 from 0" and "state 0
      // from 2"; idle reads and unsupported models add nothing.
      if (!report || !rec.supported || state == current) continue;
      expected.push_back("state " + std::to_string(state) + " from " + std::to_string(current));
      current = state;
    }

    // The tick that finds the device also does the first read, so as many ticks as reads use up
    // the whole recording.
    for (std::size_t i = 0; i < rec.reads.size(); ++i) tick(*rig.reader);
    ASSERT_NE(rig.reader->getHandle(), nullptr);
    EXPECT_EQ(rig.reader->getHandle()->model.name, rec.name);
    EXPECT_EQ(rig.reader->getPollInterval(), FootCtrl::READ_INTERVAL_MS);

    // The loss shows up as a read returning -1 in the next tick, which closes the device and
    // returns the reader to the search interval.
    dev->unplugged = true;
    tick(*rig.reader);
    if (rec.supported) {
      expected.push_back("disconnect");
      EXPECT_EQ(rig.reader->getHandle(), nullptr);
      EXPECT_EQ(rig.reader->getPollInterval(), FootCtrl::SEARCH_INTERVAL_MS);
      EXPECT_EQ(rig.hid->count("close " + path), 1);
    } else {
      // Never read, so its loss is never noticed.
      EXPECT_NE(rig.reader->getHandle(), nullptr);
      EXPECT_EQ(dev->reads, 0);
      EXPECT_TRUE(dev->written.empty());
    }
    EXPECT_EQ(rig.receiver.described(), expected);

    for (const SeenEvent& e : rig.receiver.events) {
      EXPECT_EQ(e.id, 550);
      if (e.type == FS_CONNECT_EVENT) {
        EXPECT_EQ(e.modelWhenHandled, rec.name);
      }
      if (e.type == FS_DISCONNECT_EVENT) {
        // By the time the panel hears of the loss, the handle must already be gone and the
        // previous state back to 0.
        EXPECT_FALSE(e.handleWhenHandled);
        EXPECT_EQ(e.previousButtonWhenHandled, 0);
      }
    }
    EXPECT_EQ(rig.hid->count("nonblocking " + path), 1);
    EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(), "FOOTSWITCH DETECTED: " + rec.name),
              1);

    // The vendor that needs it gets the one-byte output report 0x03 before every read.
    const bool pollWrite = rec.vendor == 0x0D50;
    // Walks the call log because the counts alone would not show that each write comes directly
    // before its read.
    for (std::size_t i = 0; i < rig.hid->calls.size(); ++i) {
      if (rig.hid->calls[i] != "read " + path) continue;
      if (pollWrite) {
        // Guards the i - 1 below.
        ASSERT_GT(i, 0u);
        EXPECT_EQ(rig.hid->calls[i - 1], "write " + path + " 03");
      } else {
        EXPECT_EQ(rig.hid->count("write " + path + " 03"), 0);
      }
    }
    if (pollWrite) {
      // A lower bound is enough here; the order was checked in the loop above.
      EXPECT_GE(dev->written.size(), rec.reads.size());
    }
  }
}

TEST(FootCtrl, NothingAttachedPostsAndLogsNothing) {
  LogCapture log;
  Rig rig;
  for (int i = 0; i < 3; ++i) tick(*rig.reader);
  EXPECT_TRUE(rig.receiver.events.empty());
  EXPECT_TRUE(log.lines.empty());
  EXPECT_EQ(rig.reader->getHandle(), nullptr);
  EXPECT_EQ(rig.reader->getPreviousButton(), 0);
  EXPECT_EQ(rig.reader->getPollInterval(), FootCtrl::SEARCH_INTERVAL_MS);
  // Every run is a full search: every row of the table in order.
  EXPECT_EQ(rig.hid->count("init"), 3);
  EXPECT_EQ(rig.hid->count("enumerate 05F3:00FF"), 3);
  EXPECT_EQ(rig.hid->count("enumerate 0D50:0040"), 3);
  // Each run makes 16 calls: one init and one enumerate for each of the 15 rows. Nothing is
  // opened, and exit is not logged while the reader lives.
  EXPECT_EQ(rig.hid->calls.size(), 3u * 16u);
}

TEST(FootCtrl, StateEventCarriesThePreviousState) {
  Rig rig;
  auto dev = rig.hid->attach(0x05F3, 0x00FF, 0x100, "vec");
  // For this model a first byte of 4 means state 2, the right pedal, and 0 means released.
  dev->reports = {{0x04, 0}, {0x00, 0}};
  // Two runs before the receiver gets to either event.
  for (int i = 0; i < 2; ++i) {
    // Only the reader's own queue is processed here, so both reads finish while the events for the
    // panel pile up until the application's pass below.
    rig.reader->onTask(-1);
    rig.reader->ProcessPendingEvents();
  }
  wxTheApp->ProcessPendingEvents();
  ASSERT_EQ(rig.receiver.described(),
            (std::vector<std::string>{"connect", "state 2 from 0", "state 0 from 2"}));
  // Both state events were handled after both reads: only the event still knows the state
  // before each change.
  EXPECT_EQ(rig.receiver.events[1].previousButtonWhenHandled, 2);
  // The event says 0 where the reader, asked at the same moment, already says 2. A handler that
  // needs the state before its own change must take it from the event.
  EXPECT_EQ(rig.receiver.events[1].previous, 0);
  EXPECT_EQ(rig.receiver.events[2].previous, 2);
  // This is the state before the latest change, not the current one: going from 2 to 0 leaves 2.
  EXPECT_EQ(rig.reader->getPreviousButton(), FootCtrl::FS_RIGHT);
  EXPECT_EQ(FootCtrl::FSButtonToKey(FootCtrl::FS_RIGHT), "FS_FUNCTION03");
}

TEST(FootCtrl, ContinuousEventsRepeatTheHeldPedal) {
  Rig rig;
  auto dev = rig.hid->attach(0x0911, 0x184C, 0x100, "lfh");
  // A single report stands for a pedal that is held down, as the device sends nothing more until
  // something changes.
  dev->reports = {{0x01}};
  tick(*rig.reader);
  tick(*rig.reader);  // nothing new, continuous events off
  EXPECT_EQ(rig.receiver.events.size(), 2u);

  // Each tick now repeats the state event although no report arrives.
  rig.reader->enableContinuousEvents(true);
  for (int i = 0; i < 3; ++i) tick(*rig.reader);
  rig.reader->enableContinuousEvents(false);
  tick(*rig.reader);
  // Five events: the connect, the real press and three repeats. The repeats still say "from 0"
  // because the state has not changed since, and the tick after switching off adds none.
  EXPECT_EQ(rig.receiver.described(),
            (std::vector<std::string>{"connect", "state 1 from 0", "state 1 from 0",
                                      "state 1 from 0", "state 1 from 0"}));
}

TEST(FootCtrl, FirstRowInTableOrderWinsAndReleaseChoosesTheRow) {
  Rig rig;
  rig.hid->attach(0x07B4, 0x0218, 0x100, "olympus");
  // Its rows come after the Olympus row in the table, so this device is passed over while the
  // other is present.
  rig.hid->attach(0x0911, 0x1844, 0x0302, "philips-old");
  tick(*rig.reader);
  ASSERT_NE(rig.reader->getHandle(), nullptr);
  EXPECT_EQ(rig.reader->getHandle()->model.name, "OLYMPUS - RS-28");

  Rig rig2;
  // Release 0x0302 is below the 0x0303 that the first row with these ids demands, so the search
  // falls through to the later row with the same ids and no minimum.
  rig2.hid->attach(0x0911, 0x1844, 0x0302, "philips-old");
  tick(*rig2.reader);
  ASSERT_NE(rig2.reader->getHandle(), nullptr);
  EXPECT_EQ(rig2.reader->getHandle()->model.name, "PHILIPS - LFH2310");
  // Too old for the first Philips row: not even opened there.
  EXPECT_EQ(rig2.hid->count("open philips-old"), 1);
}

TEST(FootCtrl, FailedOpenIsLoggedOncePerPathAndTheSearchGoesOn) {
  LogCapture log;
  Rig rig;
  auto locked = rig.hid->attach(0x05F3, 0x00FF, 0x100, "/dev/locked");
  // The fake still lists the device but refuses to open it, as happens when the user lacks the
  // rights to it.
  locked->openable = false;
  for (int i = 0; i < 4; ++i) tick(*rig.reader);
  EXPECT_TRUE(rig.receiver.events.empty());
  EXPECT_EQ(rig.hid->count("open /dev/locked"), 4);
  // Four failed opens leave one line, which must name the path, the model and the library's error.
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("/dev/locked"), std::string::npos);
  EXPECT_NE(log.lines[0].find("VEC - OFFICE"), std::string::npos);
  EXPECT_NE(log.lines[0].find("Permission denied"), std::string::npos);

  // A second device of the same model opens: the search takes it.
  rig.hid->attach(0x05F3, 0x00FF, 0x100, "/dev/ok");
  tick(*rig.reader);
  EXPECT_EQ(rig.receiver.described(), (std::vector<std::string>{"connect"}));
  // The second line reports the new device. The locked one, tried again on the way, adds no
  // further message.
  EXPECT_EQ(log.lines.size(), 2u);
}

// A device that refuses the output report must still be read on every run, while the write itself
// is attempted only now and then.
TEST(FootCtrl, FailedPollWriteIsNotRetriedOnEveryRun) {
  Rig rig;
  auto dev = rig.hid->attach(0x0D50, 0x0040, 0x100, "cleware");
  dev->writesFail = true;
  const int runs = 30;
  for (int i = 0; i < runs; ++i) tick(*rig.reader);
  EXPECT_EQ(dev->reads, runs);
  const int writes = rig.hid->count("write cleware 03");
  EXPECT_GE(writes, 1);
  // At most 3 attempts in 30 runs shows that the reader pauses between failed writes.
  EXPECT_LE(writes, 3);
  // Once writes work again the report goes out before every read again.
  dev->writesFail = false;
  for (int i = 0; i < runs; ++i) tick(*rig.reader);
  // Allows for up to 26 runs without a write while the last pause runs out. With 30 runs, at least
  // 4 further writes must follow.
  EXPECT_GE(rig.hid->count("write cleware 03"), writes + runs - 26);
  dev->reports = {{0x81}};
  const std::size_t before = dev->written.size();
  for (int i = 0; i < 3; ++i) tick(*rig.reader);
  // Three ticks, three accepted writes: the pause is over and every read has its write again.
  EXPECT_EQ(dev->written.size(), before + 3);
  EXPECT_EQ(rig.receiver.described(), (std::vector<std::string>{"connect", "state 4 from 0"}));
}

// The state has to return to 0 on a loss. If 2 were kept, the same report after reconnecting would
// look unchanged and the second press would go unreported.
TEST(FootCtrl, ReconnectsAfterLossAndStartsFromReleased) {
  Rig rig;
  auto dev = rig.hid->attach(0x15D8, 0x0024, 0x100, "grundig");
  dev->reports = {{0x02}};
  tick(*rig.reader);
  dev->unplugged = true;
  // This read fails, so the handle is destroyed. That also frees the fake's open flag, without
  // which the later open would be refused.
  tick(*rig.reader);
  tick(*rig.reader);  // searching, nothing there
  dev->unplugged = false;
  dev->reports = {{0x02}};
  tick(*rig.reader);
  EXPECT_EQ(rig.receiver.described(),
            (std::vector<std::string>{"connect", "state 2 from 0", "disconnect", "connect",
                                      "state 2 from 0"}));
}

// Closing has to come before the library's exit, since the device belongs to the library. The call
// log is held outside the inner scope so it can be read after the reader is gone.
TEST(FootCtrl, DestructionClosesTheDeviceThenShutsTheLibraryDown) {
  LogCapture log;
  auto hid = std::make_shared<FakeHidState>();
  hid->attach(0x05F3, 0x00FF, 0x100, "vec");
  {
    Receiver receiver;
    FootCtrl reader(receiver.panel, std::make_unique<FakeHidDeviceLayer>(hid));
    tick(reader);
    ASSERT_NE(reader.getHandle(), nullptr);
  }
  // Guards the size() - 2 index below.
  ASSERT_GE(hid->calls.size(), 2u);
  EXPECT_EQ(hid->calls[hid->calls.size() - 2], "close vec");
  EXPECT_EQ(hid->calls.back(), "exit");
  EXPECT_EQ(log.lines.back(), "\tstopping Footswitch");
}

// Runs the reader on the real scheduler instead of calling onTask by hand, to check that it
// changes its own interval on connect and on loss.
TEST(FootCtrl, RunsOnTheSchedulerAndRetimesItself) {
  auto scheduler = TaskScheduler::getShPtr();
  auto hid = std::make_shared<FakeHidState>();
  auto dev = hid->attach(0x05F3, 0x00FF, 0x100, "vec");
  // The two empty reports keep the press away from the first read, so the connect event can be
  // seen before any state event arrives.
  dev->reports = {{}, {}, {0x01, 0}};
  Receiver receiver;
  auto reader = std::make_unique<FootCtrl>(receiver.panel,
                                           std::make_unique<FakeHidDeviceLayer>(hid));
  receiver.reader = reader.get();
  // Finds the reader's task by handler and returns its current interval, or 0 when no such task is
  // registered.
  auto intervalOf = [&]() -> long {
    for (const auto& t : scheduler->tasks())
      if (t.handler == reader.get()) return t.interval;
    return 0;
  };

  scheduler->addTask(FootCtrl::SEARCH_INTERVAL_MS, reader.get(), -1, -1);
  EXPECT_EQ(intervalOf(), 1000);
  ASSERT_TRUE(zt::test::waitUntil([&] { return !receiver.events.empty(); }));
  // Connecting shortens the interval from 1000 to 40, and the loss further down restores it.
  EXPECT_EQ(intervalOf(), 40);
  ASSERT_TRUE(zt::test::waitUntil([&] { return receiver.events.size() >= 2; }));
  EXPECT_EQ(receiver.described(), (std::vector<std::string>{"connect", "state 1 from 0"}));

  dev->unplugged = true;
  ASSERT_TRUE(zt::test::waitUntil([&] { return receiver.events.size() >= 3; }));
  EXPECT_EQ(receiver.events[2].describe(), "disconnect");
  EXPECT_EQ(intervalOf(), 1000);

  // Kept only to look up the task after the reader is destroyed; the test does not dereference it.
  FootCtrl* raw = reader.get();
  // Cleared first so that an event handled later cannot reach a destroyed reader.
  receiver.reader = nullptr;
  reader.reset();
  // Destroying the reader must take its task off the schedule, or the scheduler would go on
  // calling a dead handler.
  EXPECT_FALSE(scheduler->isTaskRegistered(raw, -1));
}
