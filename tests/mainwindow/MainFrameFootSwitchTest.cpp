// The main window with a foot switch behind the fake HID layer: the reader finds the
// device on its own schedule, and the replayed pedal reports steer a player that records
// what it is asked (play while the play pedal is down, pause on its release, spooling
// repeated for as long as a spool pedal is held) or replay the time-stamp hotkey once.
#include "MainFrameFixture.h"

#include "FakeHidDeviceLayer.h"
#include "FakePlayer.h"
#include "core/PreferenceKeys.h"
#include "editor/TextPanel.h"
#include "input/FootCtrl.h"
#include "media/MediaDlg.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>
#include <wx/regex.h>

using zt::test::FakeHidDeviceLayer;
using zt::test::FakeHidState;
using zt::test::pumpEvents;
using zt::test::waitUntil;
using zt::test::mediawin::FakePlayerInstall;

namespace {
// The spool guard's clock: 50 ms pass between any two looks, so no step is refused for
// coming too soon and the steps depend only on the pedal reports.
std::int64_t fakeNow = 0;
std::int64_t steppingClock() { return fakeNow += 50 * 1000000LL; }

// Reports of a four-pedal model, and the pedal each one means.
const std::vector<unsigned char> REWIND_PEDAL = {0x00, 0x00, 0x04, 0x00};   // bit 1
const std::vector<unsigned char> FORWARD_PEDAL = {0x00, 0x00, 0x01, 0x00};  // bit 2
const std::vector<unsigned char> PLAY_PEDAL = {0x00, 0x00, 0x02, 0x00};     // bit 4
const std::vector<unsigned char> FOURTH_PEDAL = {0x00, 0x00, 0x00, 0x02};   // bit 8
const std::vector<unsigned char> ALL_UP = {0x00, 0x00, 0x00, 0x00};

int countStamps(const wxString& text) {
  wxRegEx stamp("#[0-9]{2}:[0-9]{2}:[0-9]{2}-[0-9]#");
  int count = 0;
  wxString rest = text;
  size_t start = 0, length = 0;
  while (stamp.Matches(rest) && stamp.GetMatch(&start, &length)) {
    ++count;
    rest = rest.Mid(start + length);
  }
  return count;
}

class MainFrameFootSwitch : public zt::test::MainFrameTest {
 protected:
  void SetUp() override {
    MainFrameTest::SetUp();
    MediaDlg::setClock(steppingClock);
    mainPrefs->ChangePref(PLAYER_SEEK, "2000");
    mainPrefs->ChangePref(AUTOSAVE, "0");
    device = hid->attach(0x07B4, 0x025F, 0x0110, "usb-rs31");
    MainFrame::footSwitchDevices = [this] { return std::make_unique<FakeHidDeviceLayer>(hid); };
    build();
    show();
    frame->addFootswitchTask();
    // The reader looks for a device once a second.
    ASSERT_TRUE(waitUntil([&] { return device->open; })) << "the switch was not found";

    const auto recording = zt::test::scratchDir("footswitch") / "talk.wav";
    zt::test::writeFileBytes(recording, "not decoded: the player is a fake");
    ASSERT_TRUE(frame->getMediaDlg()->loadMedia(wxString::FromUTF8(recording.string()), 0));
    player = players.last;
    ASSERT_NE(player, nullptr);
    player->position = 60000;
  }
  void TearDown() override {
    MainFrameTest::TearDown();
    MainFrame::footSwitchDevices = nullptr;
    MediaDlg::setClock(nullptr);
  }
  // Queues one report for the reader's next poll and waits until it was read.
  void press(const std::vector<unsigned char>& report) {
    device->reports.push_back(report);
    ASSERT_TRUE(waitUntil([&] { return device->reports.empty(); }));
    pumpEvents(20);  // the posted state event, and what it queued in turn
  }

  // Replayed keys take the road of typed ones: through the program's input filter.
  zt::test::ProgramFilter filter;
  FakePlayerInstall players;
  zt::test::mediawin::FakePlayer* player = nullptr;
  std::shared_ptr<FakeHidState> hid = std::make_shared<FakeHidState>();
  std::shared_ptr<FakeHidState::Device> device;
};
}  // namespace

TEST_F(MainFrameFootSwitch, PlayPedalPlaysWhileDownAndAPressAfterThePauseReplaysTheSeek) {
  press(PLAY_PEDAL);
  EXPECT_TRUE(waitUntil([&] { return player->playing; }));
  EXPECT_TRUE(player->seeks.empty()) << "the first play starts where the medium stands";

  press(ALL_UP);
  EXPECT_TRUE(waitUntil([&] { return !player->playing; }));
  // Held for a while, nothing more happens: the play pedal does not repeat.
  const std::size_t seeks = player->seeks.size();
  pumpEvents(200);
  EXPECT_EQ(player->seeks.size(), seeks);

  player->position = 30000;
  press(PLAY_PEDAL);
  EXPECT_TRUE(waitUntil([&] { return player->playing; }));
  ASSERT_FALSE(player->seeks.empty());
  EXPECT_EQ(player->seeks.back(), 28000) << "after a pause the last 2 s are heard again";
  press(ALL_UP);
  EXPECT_TRUE(waitUntil([&] { return !player->playing; }));
}

TEST_F(MainFrameFootSwitch, SpoolPedalsStepForAsLongAsTheyAreHeld) {
  struct Case {
    const char* name;
    std::vector<unsigned char> report;
    int direction;  // -1 rewind, +1 forward
  };
  for (const Case& c : {Case{"rewind", REWIND_PEDAL, -1}, Case{"forward", FORWARD_PEDAL, +1}}) {
    SCOPED_TRACE(c.name);
    player->position = 600000;
    player->seeks.clear();
    press(c.report);
    // No new report comes while the pedal stays down; the reader repeats the state.
    ASSERT_TRUE(waitUntil([&] { return player->seeks.size() >= 5; }))
        << player->seeks.size() << " steps";
    long last = 600000;
    for (long seek : player->seeks) {
      EXPECT_EQ(seek < last ? -1 : +1, c.direction) << seek;
      last = seek;
    }
    EXPECT_FALSE(player->playing);

    press(ALL_UP);
    const std::size_t steps = player->seeks.size();
    pumpEvents(300);
    EXPECT_EQ(player->seeks.size(), steps) << "the release ends the repeats";
  }
}

TEST_F(MainFrameFootSwitch, AStampPedalInsertsOneStampPerPressAtTheCaret) {
  // The fourth pedal keeps its default action, the time-stamp hotkey, replayed as a key.
  ASSERT_EQ(mainPrefs->GetPref("FS_FUNCTION04"), "TIMESTAMP_HOTKEY");
  MainFrame::textPanel->SetValue("Before after");
  MainFrame::textPanel->SetInsertionPoint(7);
  MainFrame::textPanel->SetFocus();
  ASSERT_TRUE(waitUntil([&] { return wxWindow::FindFocus() == MainFrame::textPanel; }));

  press(FOURTH_PEDAL);
  ASSERT_TRUE(waitUntil([&] { return countStamps(MainFrame::textPanel->GetValue()) > 0; }));
  pumpEvents(300);  // still held
  press(ALL_UP);
  pumpEvents(100);
  const wxString text = MainFrame::textPanel->GetValue();
  EXPECT_EQ(countStamps(text), 1) << text;
  const int stamp = text.Find('#');
  EXPECT_TRUE(text.StartsWith("Before") && stamp >= 6) << text;
  EXPECT_TRUE(text.EndsWith("after") && text.rfind('#') < text.length() - 5) << text;
  EXPECT_FALSE(player->playing) << "a replayed key steers nothing else";

  press(FOURTH_PEDAL);
  press(ALL_UP);
  EXPECT_TRUE(waitUntil([&] { return countStamps(MainFrame::textPanel->GetValue()) == 2; }));
}
