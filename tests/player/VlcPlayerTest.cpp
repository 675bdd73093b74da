// The libvlc player on real recordings, with a dummy audio output.
#include "MediaFixtures.h"
#include "PlayerRecorder.h"
#include "player/VlcPlayer.h"
#include "support/GuiTestHelpers.h"
#include "support/LogCapture.h"

#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <gdk/gdkx.h>
#include <memory>
#include <wx/frame.h>

using zt::player::MediaEventHandler;
using zt::player::Player;
using zt::player::VlcPlayer;
using zt::test::media::PlayerRecorder;
namespace fixtures = zt::test::media;

namespace {
constexpr int kWaitMs = 10000;
// libvlc's arguments for its dummy output, and for ALSA without a device, which loads and
// fails only when a stream starts, as on a machine without a sound card.
const std::vector<std::string> kDummyOutput = {"--aout=adummy", "--quiet"};
const std::vector<std::string> kNoAudioDevice = {"--aout=alsa",
                                                 "--alsa-audio-device=zt-no-such-device", "--quiet"};
// libvlc's dummy output takes the audio up to this long before it is due, so a recording
// ends that much early.
constexpr long kDummyOutputLeadMs = 2000;

bool isPosition(const PlayerRecorder::Event& e) { return e.kind == PlayerRecorder::POSITION; }

double msSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

class VlcPlayerTest : public testing::Test {
 protected:
  void SetUp() override { VlcPlayer::setExtraArguments(kDummyOutput); }

  void create(std::uint32_t xWindow = 0) {
    player.reset(static_cast<VlcPlayer*>(Player::createVlcPlayer(&recorder, xWindow)));
    recorder.player = player.get();
  }
  void TearDown() override {
    player.reset();
    Player::setEventHandler(nullptr);
  }
  // Opens the file and waits until the player reports it loaded; the load's index.
  long openAndLoad(const std::string& path) {
    const std::size_t from = recorder.count();
    EXPECT_TRUE(player->open(path.c_str()));
    return recorder.waitForState(from, MediaEventHandler::MEDIA_STATE_LOADED);
  }
  // Rests at `ms`, then plays until libvlc reports its time moving on from there.
  void playFrom(long ms) {
    player->pause();
    ASSERT_TRUE(zt::test::waitUntil([&] { return !player->isPlaying(); }, kWaitMs));
    player->setPosition(ms);
    const std::size_t from = recorder.count();
    player->play();
    ASSERT_GE(recorder.waitFor(from, [ms](const PlayerRecorder::Event& e) {
      return isPosition(e) && e.value > ms;
    }),
              0);
  }
  // Waits for libvlc's next time report; false when none came.
  bool waitForLibvlcTime() { return recorder.waitFor(recorder.count(), isPosition) >= 0; }

  PlayerRecorder recorder;
  std::unique_ptr<VlcPlayer> player;
};

bool isState(const PlayerRecorder::Event& e, MediaEventHandler::MediaState state) {
  return e.kind == PlayerRecorder::STATE && e.value == state;
}
}  // namespace

TEST_F(VlcPlayerTest, OpenPlayPauseSeekAndEndReportInOrder) {
  create();
  ASSERT_TRUE(player->open(fixtures::toneThenSilenceWav(44100, 2, 1).c_str()));
  // open reports the loading first, then the start position (16 ms), synchronously.
  auto events = recorder.events();
  ASSERT_GE(events.size(), 2u);
  EXPECT_TRUE(isState(events[0], MediaEventHandler::MEDIA_STATE_LOADING));
  EXPECT_EQ(events[1].kind, PlayerRecorder::POSITION);
  EXPECT_EQ(events[1].value, 16);

  const long loaded = recorder.waitForState(0, MediaEventHandler::MEDIA_STATE_LOADED);
  ASSERT_GE(loaded, 0) << "the first playing after open is reported as loaded";
  for (long i = 1; i < loaded; ++i)
    EXPECT_FALSE(isState(recorder.events()[i], MediaEventHandler::MEDIA_STATE_PLAYING));

  player->pause();
  ASSERT_GE(recorder.waitForState(loaded, MediaEventHandler::MEDIA_STATE_PAUSED), 0);
  EXPECT_FALSE(player->isPlaying());
  ASSERT_TRUE(zt::test::waitUntil([&] { return player->getLength() > 0; }, kWaitMs));
  const long length = player->getLength();
  EXPECT_NEAR(length, 3000, 50);
  EXPECT_GE(recorder.waitFor(0, [&](const PlayerRecorder::Event& e) {
              return e.kind == PlayerRecorder::LENGTH && e.value == length;
            }),
            0);

  // Seeks keep 16 ms from both ends and are reported at once with the exact target.
  const struct {
    long request, expected;
  } seeks[] = {{0, 16},           {15, 16},          {16, 16},          {1000, 1000},
               {length - 16, length - 16},            {length - 15, length - 16},
               {length + 5000, length - 16},          {1234, 1234}};
  for (const auto& seek : seeks) {
    player->setPosition(seek.request);
    EXPECT_EQ(recorder.events().back().kind, PlayerRecorder::POSITION);
    EXPECT_EQ(recorder.events().back().value, seek.expected) << seek.request;
    EXPECT_EQ(player->getPosition(), seek.expected) << "paused: the last seek target";
  }
  // pause() while paused does not toggle libvlc back into playing.
  player->pause();
  zt::test::pumpEvents(200);
  EXPECT_FALSE(player->isPlaying());

  // Play near the end: playing (not loaded again), positions move on, then the end.
  player->setPosition(length - 600);
  const std::size_t beforePlay = recorder.count();
  player->play();
  const long playing = recorder.waitForState(beforePlay, MediaEventHandler::MEDIA_STATE_PLAYING);
  ASSERT_GE(playing, 0);
  const long end = recorder.waitFor(beforePlay, [](const PlayerRecorder::Event& e) {
    return e.kind == PlayerRecorder::END;
  });
  ASSERT_GT(end, playing);
  const auto snapshot = recorder.events();
  for (long i = loaded + 1; i < end; ++i)
    EXPECT_FALSE(isState(snapshot[i], MediaEventHandler::MEDIA_STATE_LOADED)) << i;

  // After the end, play() reloads the media near its end: reported as loaded once more.
  const std::size_t afterEnd = recorder.count();
  player->play();
  EXPECT_GE(recorder.waitForState(afterEnd, MediaEventHandler::MEDIA_STATE_LOADED), 0);

  // stop() pauses (libvlc pauses asynchronously) and returns to 16 ms.
  ASSERT_TRUE(zt::test::waitUntil([&] { return player->isPlaying(); }, kWaitMs));
  player->stop();
  EXPECT_TRUE(zt::test::waitUntil([&] { return !player->isPlaying(); }, kWaitMs));
  EXPECT_NEAR(player->getPosition(), 16, 150);
}

TEST_F(VlcPlayerTest, AfterTheEndAPlayLoadsTheMediaAgainToRestAtItsEndWithItsLength) {
  create();
  ASSERT_GE(openAndLoad(fixtures::toneThenSilenceWav(44100, 2, 8)), 0);
  player->pause();
  ASSERT_TRUE(zt::test::waitUntil([&] { return player->getLength() > 0; }, kWaitMs));
  const long length = player->getLength();
  player->setPosition(length - 600);
  std::size_t from = recorder.count();
  player->play();
  ASSERT_GE(recorder.waitFor(from, [](const PlayerRecorder::Event& e) {
    return e.kind == PlayerRecorder::END;
  }),
            0);
  ASSERT_TRUE(zt::test::waitUntil([&] { return player->isEnded(); }, kWaitMs));

  // The play that answers the end loads the file again, reported at once, and sends it to
  // its end: the length stays although libvlc announces it only a moment later.
  from = recorder.count();
  player->play();
  EXPECT_EQ(player->getLength(), length);
  const auto loading = [](const PlayerRecorder::Event& e) {
    return e.kind == PlayerRecorder::STATE && e.value == MediaEventHandler::MEDIA_STATE_LOADING;
  };
  EXPECT_GE(recorder.waitFor(from, loading, 0), 0);
  ASSERT_GE(recorder.waitForState(from, MediaEventHandler::MEDIA_STATE_LOADED), 0);
  ASSERT_TRUE(zt::test::waitUntil([&] { return player->isEnded(); }, kWaitMs));
  EXPECT_EQ(player->getPosition(), length - 16);
  EXPECT_EQ(player->getLength(), length);

  // A go-to from there loads it again; playing, the position moves on from the go-to and
  // never shows where the new input started (the dummy output leaves a few seconds).
  from = recorder.count();
  player->setPosition(3000);
  EXPECT_GE(recorder.waitFor(from, loading, 0), 0);
  player->play();
  long lowest = player->getPosition();
  ASSERT_TRUE(zt::test::waitUntil(
      [&] {
        lowest = std::min(lowest, player->getPosition());
        return player->getPosition() > 3200;
      },
      kWaitMs));
  EXPECT_GE(lowest, 3000);
  EXPECT_LT(player->getPosition(), 4000);
  EXPECT_EQ(player->getLength(), length);
}

TEST_F(VlcPlayerTest, PositionAdvancesWhilePlayingAndStopReturnsToTheStart) {
  create();
  const long loaded = openAndLoad(fixtures::toneMp3(3));
  ASSERT_GE(loaded, 0);
  // After libvlc's first time event the position is interpolated from it.
  ASSERT_GE(recorder.waitFor(loaded, [](const PlayerRecorder::Event& e) {
    return e.kind == PlayerRecorder::POSITION;
  }),
            0);
  ASSERT_TRUE(zt::test::waitUntil([&] { return player->isPlaying(); }, kWaitMs));
  const long first = player->getPosition();
  zt::test::pumpEvents(300);
  const long later = player->getPosition();
  EXPECT_GT(later, first) << "interpolated between libvlc's time events";
  player->stop();
  EXPECT_TRUE(zt::test::waitUntil([&] { return !player->isPlaying(); }, kWaitMs));
  EXPECT_NEAR(player->getPosition(), 16, 150);
  player->playPause();
  EXPECT_TRUE(zt::test::waitUntil([&] { return player->isPlaying(); }, kWaitMs));
  player->playPause();
  EXPECT_TRUE(zt::test::waitUntil([&] { return !player->isPlaying(); }, kWaitMs));
}

TEST_F(VlcPlayerTest, APauseCountsAtOnceSoThatAPlayRightAfterItPlaysOn) {
  create();
  ASSERT_GE(openAndLoad(fixtures::toneMp3(20)), 0);
  ASSERT_TRUE(zt::test::waitUntil([&] { return player->isPlaying(); }, kWaitMs));
  // libvlc takes a pause later on a thread of its own; a toggle (F4) pressed before that
  // must play, not pause a second time.
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    player->pause();
    EXPECT_FALSE(player->isPlaying());
    player->playPause();
    const long from = player->getPosition();
    EXPECT_TRUE(zt::test::waitUntil(
        [&] { return player->isPlaying() && player->getPosition() > from + 300; }, kWaitMs))
        << player->getPosition();
  }
}

TEST_F(VlcPlayerTest, FixedLengthNeverShrinksAndGrowsWithLibvlc) {
  create();
  ASSERT_GE(openAndLoad(fixtures::toneMp3(3)), 0);
  player->pause();
  ASSERT_TRUE(zt::test::waitUntil([&] { return player->getLength() > 0; }, kWaitMs));
  const long length = player->getLength();
  player->fixLength(length + 5000);
  EXPECT_EQ(player->getLength(), length + 5000);
  player->fixLength(length - 1000);
  EXPECT_EQ(player->getLength(), length);
  player->fixLength(-1);
  EXPECT_EQ(player->getLength(), length);
}

TEST_F(VlcPlayerTest, SilentMp3ReplayEndsPausedWhereItBegan) {
  create();
  // Far from the end: libvlc's dummy output takes the audio up to 2 s before it is due, and
  // a replay that began nearer the end would race libvlc to it.
  const long loaded = openAndLoad(fixtures::toneMp3(10));
  ASSERT_GE(loaded, 0);
  player->pause();
  // libvlc reports the pause a moment after isPlaying() turns false.
  ASSERT_GE(recorder.waitForState(loaded, MediaEventHandler::MEDIA_STATE_PAUSED), 0);
  player->setPosition(1500);
  const std::size_t from = recorder.count();
  player->workaroundMp3SpoolBug();
  const long fake = recorder.waitFor(from, [](const PlayerRecorder::Event& e) {
    return e.kind == PlayerRecorder::FAKEPLAY;
  });
  ASSERT_GE(fake, 0);
  EXPECT_EQ(recorder.events()[fake].value, 1);
  // Announced before the replay plays.
  const long played = recorder.waitForState(fake, MediaEventHandler::MEDIA_STATE_PLAYING);
  EXPECT_GE(played, 0);
  EXPECT_GE(recorder.waitForState(played, MediaEventHandler::MEDIA_STATE_PAUSED), 0);
  EXPECT_FALSE(player->isPlaying());
  // Back where it began, give or take what played until libvlc's pause took effect.
  EXPECT_NEAR(player->getPosition(), 1500, 150);

  // While playing, the replay does nothing.
  player->play();
  ASSERT_TRUE(zt::test::waitUntil([&] { return player->isPlaying(); }, kWaitMs));
  const std::size_t playingFrom = recorder.count();
  player->workaroundMp3SpoolBug();
  for (std::size_t i = playingFrom; i < recorder.events().size(); ++i)
    EXPECT_NE(recorder.events()[i].kind, PlayerRecorder::FAKEPLAY);
}

TEST_F(VlcPlayerTest, VideoDrawsIntoTheGivenXWindow) {
  wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "video", wxDefaultPosition, wxSize(400, 300));
  zt::test::showAndWait(frame);
  GdkWindow* gdkWindow = gtk_widget_get_window(frame->GetHandle());
  ASSERT_NE(gdkWindow, nullptr);
  create(static_cast<std::uint32_t>(gdk_x11_window_get_xid(gdkWindow)));
  ASSERT_GE(openAndLoad(fixtures::videoWithAudio()), 0);
  EXPECT_TRUE(zt::test::waitUntil([&] { return player->getVideoWidth() > 0; }, kWaitMs));
  EXPECT_EQ(player->getVideoWidth(), 320);
  EXPECT_EQ(player->getVideoHeight(), 240);
  EXPECT_TRUE(player->hasVideo());
  player.reset();
  frame->Destroy();
}

TEST_F(VlcPlayerTest, AudioHasNoVideo) {
  create();
  ASSERT_GE(openAndLoad(fixtures::toneMp3(3)), 0);
  EXPECT_FALSE(player->hasVideo());
  EXPECT_EQ(player->getVideoWidth(), 0);
  EXPECT_EQ(player->getVideoHeight(), 0);
  EXPECT_EQ(player->getType(), zt::player::PLAYER_TYPE_VLC);
  EXPECT_FALSE(player->isInternal());
}

TEST_F(VlcPlayerTest, OpenTellsPlayableFilesFromFilesThatCannotBePlayed) {
  const struct {
    std::string path;
    bool playable;
  } cases[] = {
      {fixtures::missingFile(), false},
      {fixtures::textNamedMp3(), false},   // libvlc starts it and ends at once
      {fixtures::noiseNamedMp3(), false},  // the same
      {fixtures::plainTextFile(), false},  // a "video" track in a format nothing decodes
      {fixtures::truncatedMp3(), true},
      {fixtures::videoWithoutAudio(), true},
      {fixtures::copyWithAwkwardPath(fixtures::toneMp3(3)), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    create();
    const std::size_t from = recorder.count();
    EXPECT_EQ(player->open(c.path.c_str()), c.playable);
    if (c.playable) {
      EXPECT_GE(recorder.waitForState(from, MediaEventHandler::MEDIA_STATE_LOADED), 0);
    }
    // Every operation stays safe on a file that did not load.
    player->play();
    player->setPosition(500);
    player->stop();
    player.reset();
  }
}

TEST_F(VlcPlayerTest, ReopeningAnotherFileReportsLoadingAgain) {
  create();
  ASSERT_GE(openAndLoad(fixtures::toneMp3(3)), 0);
  const std::size_t from = recorder.count();
  ASSERT_TRUE(player->open(fixtures::speechMp3().c_str()));
  // The first file may still report its position meanwhile; the load comes after it.
  const long loading = recorder.waitForState(from, MediaEventHandler::MEDIA_STATE_LOADING, 0);
  ASSERT_GE(loading, 0);
  EXPECT_GT(recorder.waitForState(from, MediaEventHandler::MEDIA_STATE_LOADED), loading);
}

TEST_F(VlcPlayerTest, WithoutAWorkingAudioOutputPlaybackKeepsRealTime) {
  VlcPlayer::setExtraArguments(kNoAudioDevice);
  zt::test::LogCapture log;
  const std::string wav = fixtures::toneThenSilenceWav(22050, 2, 18);
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    create();
    ASSERT_GE(openAndLoad(wav), 0);
    player->pause();
    ASSERT_TRUE(zt::test::waitUntil([&] { return !player->isPlaying(); }, kWaitMs));
    player->setPosition(5000);
    const std::size_t from = recorder.count();
    player->play();
    // libvlc reports its time moving on from the seek; an input without a pace would race
    // to the end of the 20 s recording and report that instead, its time standing still.
    const long moved = recorder.waitFor(from, [](const PlayerRecorder::Event& e) {
      return e.kind == PlayerRecorder::END ||
             (e.kind == PlayerRecorder::POSITION && e.value > 5100);
    });
    ASSERT_GE(moved, 0);
    const PlayerRecorder::Event event = recorder.events()[moved];
    EXPECT_EQ(event.kind, PlayerRecorder::POSITION);
    EXPECT_LT(event.value, 9000);
    EXPECT_TRUE(player->isPlaying());
    player->stop();
    player.reset();
  }
  int notices = 0;
  for (const std::string& line : log.lines)
    if (line.find("NO AUDIO OUTPUT") != std::string::npos) ++notices;
  EXPECT_EQ(notices, 1) << "logged once, not at every file";
}

TEST_F(VlcPlayerTest, SpeedChangesWhileRestingLeaveWherePlaybackStarts) {
  // Without a paced input (no audio output), each speed change libvlc took while resting
  // let it read on, and playback started seconds later.
  VlcPlayer::setExtraArguments(kNoAudioDevice);
  create();
  ASSERT_GE(openAndLoad(fixtures::toneThenSilenceWav(22050, 2, 598)), 0);
  player->pause();
  ASSERT_TRUE(zt::test::waitUntil([&] { return !player->isPlaying(); }, kWaitMs));
  const struct {
    bool stopped;  // else paused and sought
    long start;
    int steps;
  } cases[] = {{true, 16, 3}, {true, 16, 5}, {false, 12000, 3}, {false, 30000, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << ", " << c.steps << " steps");
    player->setRate(100);
    if (c.stopped)
      player->stop();
    else
      player->setPosition(c.start);
    for (int step = 1; step <= c.steps; ++step) {
      player->setRate(100 + 5 * step);
      zt::test::pumpEvents(700);
    }
    const std::size_t from = recorder.count();
    player->play();
    const long moved = recorder.waitFor(from, [&](const PlayerRecorder::Event& e) {
      return e.kind == PlayerRecorder::END ||
             (e.kind == PlayerRecorder::POSITION && e.value > c.start);
    });
    ASSERT_GE(moved, 0);
    EXPECT_EQ(recorder.events()[moved].kind, PlayerRecorder::POSITION);
    EXPECT_LT(recorder.events()[moved].value, c.start + 1000);
    ASSERT_TRUE(zt::test::waitUntil([&] { return player->isPlaying(); }, kWaitMs));
    player->pause();
    ASSERT_TRUE(zt::test::waitUntil([&] { return !player->isPlaying(); }, kWaitMs));
  }
}

TEST_F(VlcPlayerTest, SpeedStepsWhilePlayingGoOnFromWherePlaybackWas) {
  // libvlc 3 rescales its clock at a rate change while it plays: each step up skipped some
  // 3.5 s of audio, each step down stalled playback and reported a time seconds back.
  const std::string wav22 = fixtures::toneThenSilenceWav(22050, 2, 58);
  const struct {
    const char* name;
    const std::vector<std::string>& output;
    std::string media;
    int step;           // percent
    bool waitsBetween;  // for libvlc's next time report, else the steps come back to back
  } cases[] = {
      {"up, 22.05 kHz WAV", kDummyOutput, wav22, 5, true},
      {"up, 32 kHz WAV, no audio device", kNoAudioDevice,
       fixtures::toneThenSilenceWav(32000, 2, 58), 5, true},
      {"up, MP3, back to back", kDummyOutput, fixtures::toneMp3(60), 5, false},
      {"up, no audio device, back to back", kNoAudioDevice, wav22, 5, false},
      {"down, 22.05 kHz WAV", kDummyOutput, wav22, -5, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    VlcPlayer::setExtraArguments(c.output);
    create();
    ASSERT_GE(openAndLoad(c.media), 0);
    ASSERT_NO_FATAL_FAILURE(playFrom(4600));
    const auto start = std::chrono::steady_clock::now();
    const long before = player->getPosition();
    const std::size_t from = recorder.count();
    int fastest = 100;
    for (int step = 1; step <= 10; ++step) {
      fastest = std::max(fastest, 100 + c.step * step);
      player->setRate(100 + c.step * step);
      if (c.waitsBetween) {
        ASSERT_TRUE(waitForLibvlcTime()) << step;
      }
    }
    EXPECT_EQ(player->getRate(), 100 + c.step * 10);
    ASSERT_TRUE(waitForLibvlcTime()) << "after the last step";
    const long after = player->getPosition();
    const long latest = before + static_cast<long>(msSince(start) * fastest / 100.0) + 500;
    EXPECT_LE(after, latest);
    EXPECT_GE(after, before - 500);
    // Nor did any position reported meanwhile jump.
    const auto events = recorder.events();
    for (std::size_t i = from; i < events.size(); ++i) {
      if (!isPosition(events[i])) continue;
      EXPECT_LE(events[i].value, latest) << i;
      EXPECT_GE(events[i].value, before - 500) << i;
    }
    player.reset();
  }
}

TEST_F(VlcPlayerTest, AfterASpeedStepTheRestPlaysAtTheNewRate) {
  // One step up at 41 s of a 60 s recording ended playback seconds early.
  const std::string wav = fixtures::toneThenSilenceWav(22050, 2, 58);
  for (const auto* output : {&kDummyOutput, &kNoAudioDevice}) {
    SCOPED_TRACE(output->front());
    VlcPlayer::setExtraArguments(*output);
    create();
    ASSERT_GE(openAndLoad(wav), 0);
    ASSERT_TRUE(zt::test::waitUntil([&] { return player->getLength() > 0; }, kWaitMs));
    const long length = player->getLength();
    ASSERT_NO_FATAL_FAILURE(playFrom(41000));
    const auto start = std::chrono::steady_clock::now();
    const long from = player->getPosition();
    const std::size_t index = recorder.count();
    player->setRate(105);
    ASSERT_GE(recorder.waitFor(index, [](const PlayerRecorder::Event& e) {
      return e.kind == PlayerRecorder::END;
    }, 90000),
              0);
    EXPECT_GE(msSince(start), (length - from) / 1.05 - kDummyOutputLeadMs - 500);
    player.reset();
  }
}
