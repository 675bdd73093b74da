// The position between libvlc's time events: it moves on from the last report at the
// playback rate, holds while libvlc has not reported since a start or a seek, and a pause
// freezes it where it had come, whatever libvlc reports late.
#include "player/PlaybackClock.h"

#include <gtest/gtest.h>

using zt::player::PlaybackClock;

namespace {
constexpr std::int64_t kMs = 1000000;  // one millisecond in nanoseconds
}

TEST(PlaybackClock, MovesOnFromTheLastReportAtTheRateOnlyWhilePlaying) {
  PlaybackClock clock;
  clock.start();
  ASSERT_TRUE(clock.report(10000, 1000 * kMs));
  EXPECT_EQ(clock.position(1000 * kMs, 1.0, true), 10000);
  EXPECT_EQ(clock.position(1500 * kMs, 1.0, true), 10500);
  EXPECT_EQ(clock.position(1500 * kMs, 2.0, true), 11000);
  EXPECT_EQ(clock.position(1500 * kMs, 0.75, true), 10375);
  EXPECT_EQ(clock.position(1500 * kMs, 1.0, false), 10000) << "libvlc no longer plays";
}

TEST(PlaybackClock, HoldsAfterAStartOrASeekUntilLibvlcReports) {
  PlaybackClock clock;
  clock.seek(5000);
  clock.start();
  EXPECT_EQ(clock.position(900 * kMs, 1.0, true), 5000) << "libvlc has not begun yet";
  clock.report(5000, 1000 * kMs);
  EXPECT_EQ(clock.position(1200 * kMs, 1.0, true), 5200);
  clock.seek(3000);
  EXPECT_EQ(clock.position(1400 * kMs, 1.0, true), 3000) << "a seek while playing holds";
  clock.report(3010, 1500 * kMs);
  EXPECT_EQ(clock.position(1600 * kMs, 1.0, true), 3110);
}

TEST(PlaybackClock, APauseFreezesWhereThePositionHadComeAndLateReportsAreStale) {
  PlaybackClock clock;
  clock.start();
  clock.report(12000, 1000 * kMs);
  clock.freeze(1150 * kMs, 1.0);
  // libvlc still answers with its last report while libvlc itself may play on a moment.
  EXPECT_FALSE(clock.report(12000, 1160 * kMs));
  for (const bool playing : {true, false})
    EXPECT_EQ(clock.position(5000 * kMs, 1.0, playing), 12150) << playing;
  // A seek while paused is the new position; the next start takes reports again.
  clock.seek(9000);
  EXPECT_EQ(clock.position(6000 * kMs, 1.0, false), 9000);
  EXPECT_FALSE(clock.report(12000, 6100 * kMs));
  clock.start();
  EXPECT_TRUE(clock.report(9050, 7000 * kMs));
  EXPECT_EQ(clock.position(7000 * kMs, 1.0, true), 9050);
}

TEST(PlaybackClock, AfterARateChangeReportsFromBeforeTheSeekAreIgnoredForAMoment) {
  PlaybackClock clock;
  clock.start();
  clock.report(20000, 1000 * kMs);
  // libvlc's clock, rescaled by the change, reports seconds ahead (faster) or back
  // (slower) until libvlc takes the seek.
  EXPECT_FALSE(clock.isSettling(1000 * kMs));
  clock.seekAfterRateChange(20300, 1300 * kMs, 1.5);
  EXPECT_FALSE(clock.report(23700, 1305 * kMs));
  EXPECT_FALSE(clock.report(17600, 1310 * kMs));
  EXPECT_EQ(clock.position(1400 * kMs, 1.5, true), 20300);
  EXPECT_TRUE(clock.isSettling(1315 * kMs));
  // The first report near the seek ends the wait; later ones are taken as ever.
  EXPECT_TRUE(clock.report(20300, 1320 * kMs));
  EXPECT_FALSE(clock.isSettling(1320 * kMs));
  EXPECT_EQ(clock.position(1420 * kMs, 1.5, true), 20450);
  EXPECT_TRUE(clock.report(25000, 1500 * kMs));

  // Where playback can have come at the new rate is near; a second later anything goes.
  const struct {
    long report;
    std::int64_t atMs;
    bool taken;
  } cases[] = {{20000, 2100, true},  {19400, 2100, false}, {20700, 2400, true},
               {21400, 2400, false}, {23000, 3500, true},  {22000, 3100, true},
               {17000, 3050, true}};
  for (const auto& c : cases) {
    clock.seekAfterRateChange(20000, 2000 * kMs, 2.0);
    EXPECT_EQ(clock.report(c.report, c.atMs * kMs), c.taken) << c.report << " at " << c.atMs;
  }
  // Without a report near it, the wait ends a second after the seek all the same.
  clock.seekAfterRateChange(20000, 3600 * kMs, 1.0);
  EXPECT_TRUE(clock.isSettling(4599 * kMs));
  EXPECT_FALSE(clock.isSettling(4600 * kMs));
  // A seek while waiting moves the target; a pause or a start ends the wait.
  clock.seekAfterRateChange(20000, 4000 * kMs, 1.0);
  clock.seek(40000);
  EXPECT_FALSE(clock.report(20000, 4010 * kMs));
  EXPECT_TRUE(clock.report(40000, 4020 * kMs));
  clock.seekAfterRateChange(20000, 5000 * kMs, 1.0);
  clock.start();
  EXPECT_TRUE(clock.report(30000, 5010 * kMs));
}

TEST(PlaybackClock, ARateChangeKeepsWhereThePositionHadComeAndMovesOnAtTheNewRate) {
  PlaybackClock clock;
  clock.start();
  clock.report(8000, 1000 * kMs);
  clock.rateChanged(1400 * kMs, 1.0);
  EXPECT_EQ(clock.position(1400 * kMs, 2.0, true), 8400) << "not the new rate since the report";
  EXPECT_EQ(clock.position(1600 * kMs, 2.0, true), 8800);
  // Held after a seek, the position has not moved and stays.
  clock.seek(3000);
  clock.rateChanged(1700 * kMs, 2.0);
  EXPECT_EQ(clock.position(1900 * kMs, 0.5, true), 3000);
  EXPECT_TRUE(clock.report(3100, 2000 * kMs));
  EXPECT_EQ(clock.position(2200 * kMs, 0.5, true), 3200);
}
