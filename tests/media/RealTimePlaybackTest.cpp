// The media window's clock against the wall clock, with real libvlc and its dummy audio
// output: every audio format plays in real time from its start and after a go-to, and
// playing into the end reaches it in real time, without a jump, to rest there. The dummy
// output takes the audio two seconds before it is due, so libvlc ends the input early.
#include "MediaFixtures.h"
#include "MediaTestSupport.h"

#include "core/PreferenceKeys.h"
#include "media/MediaDlg.h"
#include "player/VlcPlayer.h"
#include "support/GuiTestHelpers.h"

#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>
#include <wx/frame.h>

using namespace zt::test::mediawin;
using zt::player::MediaEventHandler;
using zt::player::VlcPlayer;
using zt::test::waitUntil;
namespace fixtures = zt::test::media;

namespace {
constexpr int kWaitMs = 15000;
constexpr long kToleranceMs = 500;
constexpr long kStretchMs = 5000;
// How far from where playback started its first reading may lie on a busy machine.
constexpr long kStartSlackMs = 1500;
constexpr int kRecordingSeconds = 20;

using Clock = std::chrono::steady_clock;

struct Reading {
  double wallMs;  // since the test began, halfway between the two reads around the clock
  long position;
};

class RealTimePlayback : public testing::TestWithParam<const char*> {
 protected:
  static void SetUpTestSuite() { VlcPlayer::setExtraArguments({"--aout=adummy", "--quiet"}); }

  void SetUp() override {
    stores.main.ChangePref(PLAYER_RATE, "100");
    stores.main.ChangePref(PLAYER_SEEK, "0");
    frame = new wxFrame(nullptr, wxID_ANY, "main", wxPoint(10, 10), wxSize(300, 200));
    frame->Show();
    // As the main window does: the load's end rests the medium, the end is answered by a
    // play that brings it to rest at its end.
    frame->Bind(MEDIA_STATE, [this](wxCommandEvent& e) {
      if (e.GetInt() == MediaEventHandler::MEDIA_STATE_LOADED) {
        dlg->onLoadFinished();
        ++loadsFinished;
      }
    });
    frame->Bind(MEDIA_END, [this](wxCommandEvent&) {
      endAt = now();
      dlg->Play();
    });
    dlg = new MediaDlg(frame);
  }
  void TearDown() override {
    dlg->Destroy();
    frame->Destroy();
    zt::test::pumpEvents(50);
  }

  void load(const std::string& path) {
    const int before = loadsFinished;
    ASSERT_TRUE(dlg->loadMedia(wxString::FromUTF8(path), 0));
    ASSERT_TRUE(waitUntil([&] { return loadsFinished > before; }, kWaitMs));
    ASSERT_TRUE(waitUntil([&] { return !dlg->getPlayer()->isPlaying(); }, kWaitMs));
    ASSERT_TRUE(waitUntil([&] { return dlg->getMaxTime() > 0; }, kWaitMs));
  }
  double now() const {
    return std::chrono::duration<double, std::milli>(Clock::now() - began).count();
  }
  Reading read() {
    const double before = now();
    const long position = dlg->getCurTime();
    return {(before + now()) / 2, position};
  }
  // Plays from where the medium rests and waits until the clock moves on from there; the
  // first reading that moved.
  Reading playUntilMoving() {
    const long resting = dlg->getCurTime();
    dlg->Play();
    Reading first{};
    EXPECT_TRUE(waitUntil([&] { return (first = read()).position > resting; }, kWaitMs))
        << "never moved from " << resting;
    return first;
  }
  // Reads the clock while playing until `done` holds; the largest step forward beyond the
  // wall time between two readings, and the largest step back.
  void follow(const std::function<bool(const Reading&)>& done, long* jump, long* back) {
    Reading last = read();
    *jump = *back = 0;
    waitUntil(
        [&] {
          const Reading next = read();
          const long step = next.position - last.position;
          *jump = std::max(*jump, step - static_cast<long>(next.wallMs - last.wallMs));
          *back = std::max(*back, -step);
          last = next;
          return done(next);
        },
        kWaitMs);
  }

  MemoryStores stores;
  wxFrame* frame = nullptr;
  MediaDlg* dlg = nullptr;
  int loadsFinished = 0;
  Clock::time_point began = Clock::now();
  double endAt = -1;
};
}  // namespace

TEST_P(RealTimePlayback, FiveSecondsPlayInFiveSecondsFromTheStartAndAfterAGoTo) {
  ASSERT_NO_FATAL_FAILURE(load(fixtures::toneIn(GetParam(), kRecordingSeconds)));
  for (const long goTo : {-1L, 9000L}) {
    SCOPED_TRACE(goTo < 0 ? "from the start" : "after a go-to");
    if (goTo >= 0) {
      dlg->Pause(true);
      ASSERT_TRUE(waitUntil([&] { return !dlg->getPlayer()->isPlaying(); }, kWaitMs));
      dlg->setCurTime(goTo);
      EXPECT_EQ(dlg->getCurTime(), goTo);
    }
    const Reading first = playUntilMoving();
    EXPECT_LT(first.position, std::max(goTo, 0L) + kStartSlackMs);
    long jump = 0, back = 0;
    Reading last{};
    follow(
        [&](const Reading& r) {
          last = r;
          return r.wallMs - first.wallMs >= kStretchMs;
        },
        &jump, &back);
    EXPECT_NEAR(last.position - first.position, last.wallMs - first.wallMs, kToleranceMs);
    EXPECT_LE(jump, kToleranceMs);
    EXPECT_LE(back, kToleranceMs);
    EXPECT_TRUE(dlg->getPlayer()->isPlaying());
    EXPECT_LT(endAt, 0) << "ended early";
  }
}

TEST_P(RealTimePlayback, PlayingIntoTheEndReachesItInRealTimeAndRestsThere) {
  ASSERT_NO_FATAL_FAILURE(load(fixtures::toneIn(GetParam(), kRecordingSeconds)));
  const long length = dlg->getMaxTime();
  dlg->setCurTime(length - 3000);
  const Reading first = playUntilMoving();
  EXPECT_LT(first.position, length - 3000 + kStartSlackMs);
  // The clock is judged by its readings, each stamped with the wall time it was read at:
  // a busy machine may read it late, or hand the end over late, but the position itself
  // must keep to the wall clock until it reaches the end, and never get there early.
  // A reading within a tenth of the length counts as the end (the end's rest keeps off the
  // last few milliseconds).
  long jump = 0, back = 0;
  Reading lastBeforeEnd = first;
  double reachedEndAt = -1;
  follow(
      [&](const Reading& r) {
        if (r.position < length - 100) lastBeforeEnd = r;
        else if (reachedEndAt < 0) reachedEndAt = r.wallMs;
        return endAt >= 0;
      },
      &jump, &back);
  ASSERT_GE(endAt, 0) << "no end";
  if (reachedEndAt < 0) reachedEndAt = endAt;
  EXPECT_NEAR(lastBeforeEnd.wallMs - first.wallMs, lastBeforeEnd.position - first.position,
              kToleranceMs);
  EXPECT_GE(std::min(reachedEndAt, endAt) - first.wallMs,
            length - first.position - 100 - kToleranceMs)
      << "the end came early";
  EXPECT_LE(jump, kToleranceMs);
  EXPECT_LE(back, kToleranceMs);
  // The play that answers the end loads the medium again and rests it at its end.
  ASSERT_TRUE(waitUntil([&] { return loadsFinished > 1 && !dlg->getPlayer()->isPlaying(); },
                        kWaitMs));
  EXPECT_NEAR(dlg->getCurTime(), length, 100);
}

INSTANTIATE_TEST_SUITE_P(Formats, RealTimePlayback,
                         testing::Values(".opus", ".ogg", ".mp3", ".wav"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param + 1);
                         });
