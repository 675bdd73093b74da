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

TEST(PlaybackClock, ASeekOnANewInputIgnoresTheTimeTheInputStartedAtUntilLibvlcTakesIt) {
  // Loaded again after its end and sought there, the input reports its start and may end,
  // or take the load's pause, before any later report: the media rests at its end.
  PlaybackClock clock;
  clock.start();
  clock.seekOnNewInput(8056);
  EXPECT_FALSE(clock.report(0, 1000 * kMs));
  EXPECT_EQ(clock.position(1100 * kMs, 1.0, true), 8056);
  clock.freeze(1200 * kMs, 1.0);
  EXPECT_EQ(clock.position(9000 * kMs, 1.0, false), 8056);

  // A go-to from there loads it again: a play right after keeps waiting for the seek, and
  // playback moves on from libvlc's first report near it.
  clock.seekOnNewInput(5000);
  clock.start();
  EXPECT_FALSE(clock.report(0, 10000 * kMs));
  EXPECT_EQ(clock.position(10100 * kMs, 1.0, true), 5000);
  EXPECT_TRUE(clock.report(5010, 10200 * kMs));
  EXPECT_EQ(clock.position(10300 * kMs, 1.0, true), 5110);
  // Taken, the seek no longer filters: a seek back on the same input is reported as ever.
  clock.seek(1000);
  EXPECT_TRUE(clock.report(1020, 10400 * kMs));
}

TEST(PlaybackClock, WhileANewInputWaitsForItsSeekReportsNearItsTargetAreTaken) {
  const struct {
    const char* what;
    long target;         // of the seek on the new input
    long movedTo;        // a seek before libvlc took it (-1: none)
    bool pausedAndPlayed;  // a pause and a play before libvlc took it
    long reports[4];     // libvlc's reports in order (-1: none)
    bool taken[4];
  } cases[] = {
      {"a report a little before the target", 5000, -1, false, {4600, -1, -1, -1}, {true}},
      {"the input's start near a target near it", 300, -1, false, {0, -1, -1, -1}, {true}},
      {"a seek meanwhile moves the target", 5000, 2000, false, {0, 1600, -1, -1},
       {false, true}},
      {"a pause and a play meanwhile keep the wait", 5000, -1, true, {0, 5000, -1, -1},
       {false, true}},
      // libvlc did not take the seek and plays on from where the input started.
      {"reports that move on by a second are playback", 5000, -1, false, {0, 400, 999, 1000},
       {false, false, false, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PlaybackClock clock;
    clock.start();
    clock.seekOnNewInput(c.target);
    if (c.movedTo >= 0) clock.seek(c.movedTo);
    if (c.pausedAndPlayed) {
      clock.freeze(500 * kMs, 1.0);
      clock.start();
    }
    for (int i = 0; i < 4 && c.reports[i] >= 0; ++i)
      EXPECT_EQ(clock.report(c.reports[i], (1000 + 300 * i) * kMs), c.taken[i]) << c.reports[i];
  }
}

TEST(PlaybackClock, AnEarlyEndRunsOutToTheLengthInRealTimeAndIsDueThere) {
  PlaybackClock clock;
  clock.start();
  clock.report(18000, 1000 * kMs);
  // libvlc ends the input at 18400 of 20000: the position goes on and stops at the length.
  EXPECT_TRUE(clock.endReached(1400 * kMs, 1.0, 20000));
  EXPECT_TRUE(clock.isRunningOut());
  EXPECT_EQ(clock.position(2000 * kMs, 1.0, false), 19000) << "libvlc no longer plays";
  EXPECT_EQ(clock.endDueNs(1.0), 3000 * kMs);
  EXPECT_FALSE(clock.takeEndIfDue(2999 * kMs, 1.0));
  EXPECT_EQ(clock.position(3500 * kMs, 1.0, false), 20000) << "never past the length";
  EXPECT_TRUE(clock.takeEndIfDue(3000 * kMs, 1.0));
  EXPECT_FALSE(clock.takeEndIfDue(3100 * kMs, 1.0)) << "due once";
  EXPECT_FALSE(clock.isRunningOut());
  EXPECT_EQ(clock.position(9000 * kMs, 1.0, false), 20000);

  // At double speed it is due in half the time; a rate change on the way keeps where the
  // position had come.
  clock.start();
  clock.report(18000, 10000 * kMs);
  ASSERT_TRUE(clock.endReached(10000 * kMs, 2.0, 20000));
  EXPECT_EQ(clock.endDueNs(2.0), 11000 * kMs);
  clock.rateChanged(10500 * kMs, 2.0);
  EXPECT_EQ(clock.endDueNs(1.0), 11500 * kMs);
}

TEST(PlaybackClock, AnEndOnTimeOrWhileRestingRestsAtTheLengthAtOnce) {
  const struct {
    const char* what;
    long reported;  // libvlc's last report, at 1000 ms (-1: none since the start)
    bool paused;    // paused before the end came
    long rests;     // where the position rests
  } cases[] = {{"on time", 19950, false, 20000},
               {"no report since the start", -1, false, 20000},
               {"paused just before", 18000, true, 18100}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PlaybackClock clock;
    clock.start();
    if (c.reported >= 0) clock.report(c.reported, 1000 * kMs);
    if (c.paused) clock.freeze(1100 * kMs, 1.0);
    EXPECT_FALSE(clock.endReached(1100 * kMs, 1.0, 20000));
    EXPECT_FALSE(clock.isRunningOut());
    EXPECT_EQ(clock.endDueNs(1.0), -1);
    EXPECT_EQ(clock.position(5000 * kMs, 1.0, false), c.rests);
  }
}

TEST(PlaybackClock, APauseASeekOrAStartEndsTheRunOutWithoutAnEnd) {
  for (int how = 0; how < 3; ++how) {
    SCOPED_TRACE(how);
    PlaybackClock clock;
    clock.start();
    clock.report(18000, 1000 * kMs);
    ASSERT_TRUE(clock.endReached(1000 * kMs, 1.0, 20000));
    if (how == 0) clock.freeze(1500 * kMs, 1.0);
    if (how == 1) clock.seek(5000);
    if (how == 2) clock.start();
    EXPECT_FALSE(clock.isRunningOut());
    EXPECT_EQ(clock.endDueNs(1.0), -1);
    EXPECT_FALSE(clock.takeEndIfDue(9000 * kMs, 1.0));
    if (how == 0) {
      EXPECT_EQ(clock.position(9000 * kMs, 1.0, false), 18500) << "where the pause came";
    }
  }
}

TEST(PlaybackClock, AReportALittleBehindSlowsThePositionUntilLibvlcCatchesItUpNeverBack) {
  PlaybackClock clock;
  clock.start();
  clock.report(10000, 1000 * kMs);
  // At 1500 the position has come to 10500; libvlc, starved, reports 10200 only then.
  EXPECT_TRUE(clock.report(10200, 1500 * kMs, 1.0));
  EXPECT_EQ(clock.position(1500 * kMs, 1.0, true), 10500) << "not back";
  // It moves on at half the rate until it meets libvlc's time (10200 plus the time since)
  // at 2100.
  EXPECT_EQ(clock.position(1900 * kMs, 1.0, true), 10700);
  EXPECT_EQ(clock.position(2700 * kMs, 1.0, true), 11400);
  EXPECT_EQ(clock.position(3000 * kMs, 1.0, true), 11700);
  // At double speed the same holds in media time; a rate change keeps what is left.
  clock.report(20000, 4000 * kMs, 2.0);
  EXPECT_TRUE(clock.report(19600, 4000 * kMs, 2.0));
  EXPECT_EQ(clock.position(4200 * kMs, 2.0, true), 20200);
  clock.rateChanged(4200 * kMs, 2.0);
  EXPECT_EQ(clock.position(4400 * kMs, 1.0, true), 20300) << "working off the 200 left";
  EXPECT_EQ(clock.position(5400 * kMs, 1.0, true), 21200) << "caught up";
  EXPECT_EQ(clock.position(5500 * kMs, 1.0, true), 21300);
  // Far behind, libvlc went back itself, or the position ran too far ahead of what plays
  // to keep: taken as it comes.
  EXPECT_TRUE(clock.report(15000, 6000 * kMs, 1.0));
  EXPECT_EQ(clock.position(6000 * kMs, 1.0, true), 15000);
  EXPECT_TRUE(clock.report(15500, 7000 * kMs, 1.0));
  EXPECT_EQ(clock.position(7000 * kMs, 1.0, true), 15500) << "half a second behind";
  // Nor does a seek's target go back for the first report, which lands a frame before it.
  clock.seek(5000);
  clock.start();
  EXPECT_TRUE(clock.report(4960, 8000 * kMs, 1.0));
  EXPECT_EQ(clock.position(8000 * kMs, 1.0, true), 5000);
  EXPECT_EQ(clock.position(8200 * kMs, 1.0, true), 5160) << "caught up with libvlc";
  // At a slow rate, half of it would take seconds to work a lag off, the position ahead of
  // the picture all the while: only a lag it works off within 0.8 s is kept.
  clock.report(30000, 9000 * kMs, 0.3);
  EXPECT_TRUE(clock.report(30050, 10000 * kMs, 0.3));
  EXPECT_EQ(clock.position(10000 * kMs, 0.3, true), 30050) << "250 behind at 0.3: taken";
  EXPECT_EQ(clock.position(11000 * kMs, 0.3, true), 30350);
  EXPECT_TRUE(clock.report(30550, 12000 * kMs, 0.3));
  EXPECT_EQ(clock.position(12000 * kMs, 0.3, true), 30650) << "100 behind at 0.3: kept";
  EXPECT_EQ(clock.position(12400 * kMs, 0.3, true), 30710) << "at 0.15 while working it off";
}
