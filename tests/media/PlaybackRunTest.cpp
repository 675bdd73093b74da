// The media window with real libvlc on MP3s made by the test, wired as the main window
// wires it (the load's end and the end of the media come back to the window), without and
// with an audio output: real pointer drags on the replay speed slider never make playback
// jump, and playback reaches the end of the recording and rests there.
#include "MediaFixtures.h"
#include "MediaTestSupport.h"

#include "controls/Slider.h"
#include "core/PreferenceKeys.h"
#include "media/MediaDlg.h"
#include "media/MediaSettingsPanel.h"
#include "player/VlcPlayer.h"
#include "support/GuiTestHelpers.h"
#include "support/TestPaths.h"

#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>
#include <wx/eventfilter.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/uiaction.h>

using namespace zt::test::mediawin;
using zt::player::MediaEventHandler;
using zt::player::VlcPlayer;
using zt::test::EventWatch;
using zt::test::waitUntil;
namespace fixtures = zt::test::media;

namespace {
constexpr int kWaitMs = 20000;

// libvlc's dummy output, and ALSA without a device, where the player falls back to the
// dummy output itself (a machine without a sound card).
struct Output {
  const char* name;
  std::vector<std::string> arguments;
};
const Output kOutputs[] = {
    {"dummy output", {"--aout=adummy", "--quiet"}},
    {"no audio device", {"--aout=alsa", "--alsa-audio-device=zt-no-such-device", "--quiet"}},
};
void PrintTo(const Output& output, std::ostream* out) { *out << output.name; }

class PlaybackRunTest : public testing::TestWithParam<Output> {
 protected:
  void SetUp() override {
    VlcPlayer::setExtraArguments(GetParam().arguments);
    stores.main.ChangePref(PLAYER_VOL, "100");
    stores.main.ChangePref(PLAYER_RATE, "100");
    stores.main.ChangePref(PLAYER_SEEK, "2000");
    frame = new wxFrame(nullptr, wxID_ANY, "main", wxPoint(40, 40), wxSize(500, 300));
    dlg = new MediaDlg(frame);
    // As the main window: the load's end pauses and applies the settings; the end of the
    // media plays, which reloads it and rests at its end.
    frame->Bind(MEDIA_STATE, [this](wxCommandEvent& e) {
      if (e.GetInt() == MediaEventHandler::MEDIA_STATE_LOADED) {
        dlg->onLoadFinished();
        ++loadsFinished;
      }
    });
    frame->Bind(MEDIA_END, [this](wxCommandEvent&) {
      ++ends;
      dlg->Play();
    });
    auto shown = [this](wxCommandEvent& e) { positions.push_back(e.GetExtraLong()); };
    frame->Bind(MEDIA_POS, shown);
    frame->Bind(MEDIA_FAKE_POS, shown);
    panel = new MediaSettingsPanel(frame, dlg, nullptr);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->AddStretchSpacer();
    sizer->Add(panel, 0, wxEXPAND | wxALL, 20);
    frame->SetSizer(sizer);
    zt::test::showAndWait(frame);
  }
  void TearDown() override {
    dlg->Destroy();
    frame->Destroy();
    zt::test::pumpEvents(50);
    VlcPlayer::setExtraArguments({});
  }

  void load(const std::string& path) {
    const int before = loadsFinished;
    ASSERT_TRUE(dlg->loadMedia(wxString::FromUTF8(path), 0));
    ASSERT_TRUE(waitUntil([&] { return loadsFinished > before; }, kWaitMs));
    ASSERT_TRUE(waitUntil([&] { return dlg->getMaxTime() > 0; }, kWaitMs));
  }
  // Plays from `ms` until the shown position has moved on from there.
  void playFrom(long ms) {
    dlg->Pause();
    ASSERT_TRUE(waitUntil([&] { return !dlg->getPlayer()->isPlaying(); }, kWaitMs));
    dlg->setCurTime(ms);
    dlg->Play();
    ASSERT_TRUE(waitUntil([&] { return dlg->getPlayer()->isPlaying() && dlg->getCurTime() > ms; },
                          kWaitMs));
  }
  // Waits until playback has stopped at the end of the recording: within the 100 ms that
  // the window title shows (libvlc's length of an MP3 varies by a few ms between loads).
  bool restsAtTheEnd() {
    return waitUntil([&] {
      return !dlg->getPlayer()->isPlaying() && dlg->getCurTime() >= dlg->getMaxTime() - 100;
    }, kWaitMs);
  }

  MemoryStores stores;
  wxFrame* frame = nullptr;
  MediaDlg* dlg = nullptr;
  MediaSettingsPanel* panel = nullptr;
  int loadsFinished = 0;
  int ends = 0;
  std::vector<long> positions;
};

// The first third of an MP3, cut off mid-stream (about 9 s of a 28 s tone).
std::string cutOff(const std::string& mp3) {
  const auto path = zt::test::scratchDir("cut") / "cut-off.mp3";
  const std::string bytes = zt::test::readFileBytes(mp3);
  zt::test::writeFileBytes(path, bytes.substr(0, bytes.size() / 3 + 17));
  return path.string();
}

// Where the pointer was, on the screen, at the last motion the application dispatched.
class MotionTrail : public wxEventFilter {
 public:
  MotionTrail() { wxEvtHandler::AddFilter(this); }
  ~MotionTrail() override { wxEvtHandler::RemoveFilter(this); }
  MotionTrail(const MotionTrail&) = delete;
  MotionTrail& operator=(const MotionTrail&) = delete;
  int FilterEvent(wxEvent& event) override {
    if (event.GetEventType() == wxEVT_MOTION)
      if (auto* window = wxDynamicCast(event.GetEventObject(), wxWindow))
        last = window->ClientToScreen(static_cast<wxMouseEvent&>(event).GetPosition());
    return Event_Skip;
  }
  wxPoint last;
};

// Where a value lies on the slider, on the screen.
wxPoint screenPointOf(Slider* slider, long value) {
  const wxRect track = slider->getSliderRect();
  const double share = static_cast<double>(value - slider->getMinValue()) /
                       (slider->getMaxValue() - slider->getMinValue());
  return slider->ClientToScreen(wxPoint(track.x + static_cast<int>(share * track.width + 0.5),
                                        track.y + track.height / 2));
}
}  // namespace

TEST_P(PlaybackRunTest, SpeedSliderDragsNeverMovePlaybackOnFasterThanTheHighestSpeed) {
  load(fixtures::toneMp3(120));
  ASSERT_NO_FATAL_FAILURE(playFrom(5000));
  Slider* rate = panel->getRateSlider();
  wxUIActionSimulator pointer;
  MotionTrail trail;
  for (int drag = 0; drag < 20; ++drag) {
    SCOPED_TRACE(testing::Message() << "drag " << drag);
    if (dlg->getCurTime() > 90000) {
      ASSERT_NO_FATAL_FAILURE(playFrom(5000));
    }
    const auto start = std::chrono::steady_clock::now();
    const long before = dlg->getCurTime();
    const std::size_t firstShown = positions.size();
    long highest = std::max<long>(100, rate->getValue());
    // From the thumb towards one end of the track in 5 px steps: up on even drags, down
    // on odd ones; two in three go on beyond the end, the others stop halfway.
    const wxPoint from = screenPointOf(rate, rate->getValue());
    const int end = drag % 2 == 0 ? screenPointOf(rate, rate->getMaxValue()).x + 20
                                  : screenPointOf(rate, rate->getMinValue()).x - 20;
    const int towards = drag % 3 == 2 ? (from.x + end) / 2 : end;
    const int step = towards > from.x ? 5 : -5;
    std::vector<int> path;
    for (int x = from.x + step; (towards - x) * step >= 0; x += step) path.push_back(x);
    pointer.MouseMove(from);
    ASSERT_TRUE(waitUntil([&] { return wxGetMousePosition() == from; }));
    pointer.MouseDown();
    for (int x : path) {
      pointer.MouseMove(x, from.y);
      const bool handled = waitUntil([&] { return trail.last == wxPoint(x, from.y); });
      if (!handled) pointer.MouseUp();
      ASSERT_TRUE(handled) << "the drag's motion to " << x << " came through; the last at "
                           << trail.last.x << ", " << trail.last.y << ", the pointer at "
                           << wxGetMousePosition().x << ", " << wxGetMousePosition().y;
      highest = std::max(highest, rate->getValue());
    }
    pointer.MouseUp();
    ASSERT_TRUE(waitUntil([&] { return stores.main.GetPrefLong(PLAYER_RATE) == rate->getValue(); }));
    // The last speed reaches libvlc once the change before it has settled (a second at
    // most); the ticks of the position timer after that show where playback went on.
    EventWatch ticks(MEDIA_FAKE_POS);
    ASSERT_TRUE(ticks.waitFor(15));
    const double elapsedMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const long latest = before + static_cast<long>(elapsedMs * highest / 100.0) + 500;
    positions.push_back(dlg->getCurTime());
    for (std::size_t i = firstShown; i < positions.size(); ++i) {
      EXPECT_LE(positions[i], latest) << "shown " << i - firstShown << " after the drag began";
      EXPECT_GE(positions[i], before - 500) << i - firstShown;
    }
    EXPECT_EQ(ends, 0) << "the end was never reached";
    EXPECT_TRUE(dlg->getPlayer()->isPlaying());
    EXPECT_EQ(static_cast<VlcPlayer*>(dlg->getPlayer())->getRate(), rate->getValue());
    if (HasFailure()) break;
  }
}

TEST_P(PlaybackRunTest, PlaybackReachesTheEndOfAnMp3AndRestsThere) {
  const struct {
    const char* name;
    std::string path;
  } recordings[] = {{"10 s", fixtures::toneMp3(10)}, {"cut off", cutOff(fixtures::toneMp3(28))}};
  for (const auto& recording : recordings) {
    SCOPED_TRACE(recording.name);
    load(recording.path);
    const long length = dlg->getMaxTime();
    dlg->Pause();
    ASSERT_TRUE(waitUntil([&] { return !dlg->getPlayer()->isPlaying(); }, kWaitMs));
    dlg->setCurTime(length - 4000);
    dlg->Play();
    const int endsBefore = ends;
    const int loadsBefore = loadsFinished;
    ASSERT_TRUE(waitUntil([&] { return ends > endsBefore; }, kWaitMs));
    // libvlc ends up to 2 s early where no sound card paces it; the end is the length.
    ASSERT_TRUE(restsAtTheEnd()) << dlg->getCurTime() << " of " << length;
    EXPECT_GE(positions.back(), dlg->getMaxTime() - 100) << "the last position shown";
    // Resting there, loaded once more: the end is not reported again.
    ASSERT_TRUE(zt::test::letTimersRun(1500));
    EXPECT_EQ(ends, endsBefore + 1);
    EXPECT_EQ(loadsFinished, loadsBefore + 1);
    EXPECT_FALSE(dlg->getPlayer()->isPlaying());
    EXPECT_GE(dlg->getCurTime(), dlg->getMaxTime() - 100);

    // Playing again plays the rewind interval and comes back to the end.
    const std::size_t shownBefore = positions.size();
    dlg->PlayPause();
    ASSERT_TRUE(waitUntil([&] { return ends > endsBefore + 1; }, kWaitMs))
        << "at " << dlg->getCurTime() << ", playing " << dlg->getPlayer()->isPlaying()
        << ", loads " << loadsFinished - loadsBefore;
    const long lowest = *std::min_element(positions.begin() + shownBefore, positions.end());
    EXPECT_LE(lowest, length - 1900) << "played from before the end";
    ASSERT_TRUE(restsAtTheEnd()) << dlg->getCurTime() << " of " << length;
    // The reload that brings it to rest there is done, and nothing moves it any more.
    ASSERT_TRUE(zt::test::letTimersRun(1500));
    EXPECT_FALSE(dlg->getPlayer()->isPlaying());
    EXPECT_GE(dlg->getCurTime(), dlg->getMaxTime() - 100);
  }
}

INSTANTIATE_TEST_SUITE_P(Outputs, PlaybackRunTest, testing::ValuesIn(kOutputs),
                         [](const testing::TestParamInfo<Output>& info) {
                           std::string name = info.param.name;
                           std::replace(name.begin(), name.end(), ' ', '_');
                           return name;
                         });
