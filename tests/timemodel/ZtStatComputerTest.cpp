// The working-time measurement, driven by a clock and a media window the test moves.
#include "timemodel/ZtStatComputer.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

class FakeClock : public Clock {
 public:
  std::int64_t nowMillis() const override { return now; }
  std::int64_t now = 1000000;  // an arbitrary origin
};

class FakeMedia : public StatMediaSource {
 public:
  bool isMediaLoaded() const override { return loaded; }
  long getCurTime() const override { return position; }
  long getMaxTime() const override { return length; }
  bool isFakeplay() const override { return fakeplay; }
  void setFakeplay(bool value) override { fakeplay = value; }

  bool loaded = true;
  long position = 0;
  long length = 1200000;  // 20 minutes
  bool fakeplay = false;
};

struct Published {
  StatComputerStatus status;
  int ratio;
  int eta;
  bool operator==(const Published& o) const {
    return status == o.status && ratio == o.ratio && eta == o.eta;
  }
};

std::ostream& operator<<(std::ostream& out, const Published& p) {
  return out << "{" << p.status << ", " << p.ratio << ", " << p.eta << "}";
}

class StatComputerTest : public ::testing::Test {
 protected:
  StatComputerTest()
      : stats(clock, &media, [this](const ZtStatData& d) {
          published.push_back({d.getStatus(), d.getWork2MediaRatio(), d.getEtaMinutes()});
        },
              [this](const std::string& line) { log.push_back(line); }) {}

  // Moves the clock on by the seconds, puts the media at the position and runs the task.
  Published runAfter(int seconds, long mediaSecond) {
    clock.now += seconds * 1000LL;
    media.position = mediaSecond * 1000;
    stats.measure();
    return published.back();
  }
  void typeAfter(int seconds) {
    clock.now += seconds * 1000LL;
    stats.onCharTyped();
  }
  bool logged(const std::string& line) const {
    return std::find(log.begin(), log.end(), line) != log.end();
  }

  FakeClock clock;
  FakeMedia media;
  std::vector<Published> published;
  std::vector<std::string> log;
  ZtStatComputer stats;
};

TEST_F(StatComputerTest, TypingWithoutMediaStartsNothingButPlaybackDoes) {
  media.loaded = false;
  stats.onCharTyped();
  EXPECT_FALSE(stats.isMeasuring());
  EXPECT_TRUE(published.empty());
  stats.measure();  // a run without a measurement publishes the current values
  EXPECT_EQ(published.back(), (Published{UNSTARTED, -1, -1}));

  stats.onPlaybackStart();
  EXPECT_TRUE(stats.isMeasuring());
  EXPECT_TRUE(stats.isPlaying());
  EXPECT_EQ(published.back(), (Published{COLLECTING, -1, -1}));
  EXPECT_TRUE(logged("Measure started..."));
}

TEST_F(StatComputerTest, StateSequenceThroughCollectingRunningPausedAndResumed) {
  stats.onCharTyped();  // media loaded: the measurement starts
  EXPECT_EQ(published.back(), (Published{COLLECTING, -1, -1}));

  // Half a media second per second: two minutes of work per media minute; 2400 s of work
  // for the 1200 s of media, less the work done so far.
  typeAfter(20);
  EXPECT_EQ(runAfter(0, 10), (Published{COLLECTING, 2, 39}));
  EXPECT_TRUE(logged("Not enough data."));
  typeAfter(20);
  EXPECT_EQ(runAfter(0, 20), (Published{COLLECTING, 2, 39}));
  typeAfter(20);
  EXPECT_EQ(runAfter(0, 30), (Published{RUNNING, 2, 39}));  // a minute of work
  EXPECT_EQ(runAfter(20, 40), (Published{RUNNING, 2, 38}));  // 20 s idle: no pause yet

  // 40 idle seconds: a pause, and its sample is not kept.
  EXPECT_EQ(runAfter(20, 40), (Published{PAUSED, 2, 38}));
  EXPECT_TRUE(stats.isPaused());
  EXPECT_TRUE(logged("Measure paused."));
  EXPECT_EQ(stats.getSamples().size(), 4u);
  EXPECT_EQ(runAfter(20, 40), (Published{PAUSED, 2, 38}));  // 60 s idle now

  typeAfter(5);  // typing resumes at once
  EXPECT_EQ(published.back(), (Published{RUNNING, 2, 38}));
  EXPECT_TRUE(logged("Measure resumed."));
  EXPECT_FALSE(stats.isPaused());
  EXPECT_EQ(stats.getPauseSeconds(), 60);

  // The pause is left out of the working time: 145 s since the start, less 60.
  EXPECT_EQ(runAfter(15, 50), (Published{RUNNING, 2, 38}));
  EXPECT_EQ(stats.getSamples().size(), 5u);
}

TEST_F(StatComputerTest, ThirtyIdleSecondsAreNoPauseButThirtyOneAre) {
  stats.onCharTyped();
  typeAfter(20);
  runAfter(0, 10);
  runAfter(30, 20);
  EXPECT_FALSE(stats.isPaused());
  typeAfter(0);
  runAfter(31, 30);
  EXPECT_TRUE(stats.isPaused());
}

TEST_F(StatComputerTest, PlaybackKeepsTheMeasurementAwake) {
  stats.onPlaybackStart();
  runAfter(20, 20);
  EXPECT_EQ(runAfter(100, 120).status, RUNNING);
  EXPECT_FALSE(stats.isPaused());
  // After the end of playback the idle time counts from that end.
  clock.now += 5000;
  stats.onPlaybackEnd();
  EXPECT_FALSE(stats.isPlaying());
  EXPECT_FALSE(runAfter(30, 120).status == PAUSED);
  EXPECT_EQ(runAfter(20, 120).status, PAUSED);
}

TEST_F(StatComputerTest, FakePlayChangesNothingAndItsEndClearsTheFlag) {
  media.fakeplay = true;
  stats.onPlaybackStart();
  EXPECT_FALSE(stats.isMeasuring());
  EXPECT_FALSE(stats.isPlaying());
  stats.onPlaybackEnd();
  EXPECT_FALSE(media.fakeplay);
  EXPECT_TRUE(published.empty());
}

TEST_F(StatComputerTest, WithoutMediaMovementThereIsNoValue) {
  stats.onCharTyped();
  for (int i = 0; i < 4; ++i) {
    typeAfter(20);
    EXPECT_EQ(runAfter(0, 0), (Published{i < 2 ? COLLECTING : RUNNING, -1, -1}));
  }
}

TEST_F(StatComputerTest, ASampleOverNoWholeSecondIsDropped) {
  stats.onCharTyped();
  clock.now += 600;
  media.position = 5000;
  stats.measure();
  EXPECT_TRUE(stats.getSamples().empty());
  EXPECT_EQ(published.back(), (Published{COLLECTING, -1, -1}));
  typeAfter(20);
  runAfter(0, 15);
  ASSERT_EQ(stats.getSamples().size(), 1u);
  EXPECT_DOUBLE_EQ(stats.getSamples()[0], 0.5);  // from 5 s to 15 s over 20 s
}

// Started while the media stands at 10 minutes, the first sample counts from 0; from five
// samples on, the trimmed mean drops it as the largest.
TEST_F(StatComputerTest, TrimmedMeanDropsTheOutlierFromFiveSamplesOn) {
  media.position = 600000;
  stats.onCharTyped();
  typeAfter(20);
  runAfter(0, 610);
  EXPECT_DOUBLE_EQ(stats.getSamples()[0], 30.5);
  typeAfter(20);
  runAfter(0, 620);
  typeAfter(20);
  runAfter(0, 630);
  // Three samples: their plain mean, 31.5 / 3.
  EXPECT_DOUBLE_EQ(stats.calcAdjustedRatio(), 31.5 / 3);
  typeAfter(20);
  runAfter(0, 640);
  typeAfter(20);
  const Published five = runAfter(0, 650);
  EXPECT_DOUBLE_EQ(stats.calcAdjustedRatio(), 0.5);
  EXPECT_EQ(five.ratio, 2);
  EXPECT_EQ(five.eta, (2400 - 100) / 60);
  const std::pair<ZtStatComputer::SampleIterator, ZtStatComputer::SampleIterator> range =
      stats.getGaussIterators();
  EXPECT_EQ(range.first - range.second, 3);
}

TEST_F(StatComputerTest, AResetInAPauseStartsAfresh) {
  stats.onCharTyped();
  typeAfter(20);
  runAfter(0, 10);
  runAfter(40, 10);
  ASSERT_TRUE(stats.isPaused());
  stats.reset();
  EXPECT_EQ(published.back(), (Published{UNSTARTED, -1, -1}));
  EXPECT_TRUE(logged("Measure resetted."));
  EXPECT_FALSE(stats.isMeasuring());
  EXPECT_TRUE(stats.getSamples().empty());
  stats.onCharTyped();
  EXPECT_EQ(published.back(), (Published{COLLECTING, -1, -1}));
  EXPECT_FALSE(stats.isPaused());
  EXPECT_EQ(stats.getPauseSeconds(), 0);
}

TEST_F(StatComputerTest, QuartilesAndFences) {
  // Eight samples of 1..8 per 20 s.
  stats.onPlaybackStart();
  long position = 0;
  for (int i = 1; i <= 8; ++i) {
    position += 20 * i;
    runAfter(20, position);
  }
  stats.calcAdjustedRatio();  // sorts
  // k = 2 (even): lower = mean of samples 1 and 2, upper = mean of samples 6 and 7.
  const std::pair<double, double> q = stats.calcQValues();
  EXPECT_DOUBLE_EQ(q.first, 7.5);
  EXPECT_DOUBLE_EQ(q.second, 2.5);
  const auto fences = stats.getQuantileIterators();
  EXPECT_TRUE(logged("Lo Fence: -5.000000"));
  EXPECT_TRUE(logged("Hi Fence: 15.000000"));
  EXPECT_EQ(fences.first - fences.second, 8);  // every sample lies inside the fences
}

// Below four samples there is no quarter to average: the extremes stand in, never a
// position before the first sample.
TEST_F(StatComputerTest, QuartilesOfFewSamplesStayInsideTheSamples) {
  EXPECT_EQ(stats.calcQValues(), std::make_pair(0.0, 0.0));
  stats.onPlaybackStart();
  runAfter(20, 60);
  runAfter(20, 80);
  stats.calcAdjustedRatio();
  EXPECT_EQ(stats.calcQValues(), std::make_pair(3.0, 1.0));
}

TEST(ZtStatDataText, NamesTheStatus) {
  EXPECT_EQ(ZtStatData(UNSTARTED, -1, -1).str(), "UNSTARTED\n");
  EXPECT_EQ(ZtStatData(COLLECTING, 0, -1).str(), "COLLECTING\n");
  EXPECT_EQ(ZtStatData(RUNNING, 5, 42).str(), "RUNNING\n");
  EXPECT_EQ(ZtStatData(PAUSED, 5, 42).str(), "PAUSED\n");
  EXPECT_EQ(ZtStatData(static_cast<StatComputerStatus>(7), 0, 0).str(), "");
  EXPECT_EQ(ZtStatData(RUNNING, 5, 42).getEtaMinutes(), 42);
}

TEST(ZtStatComputerInstance, IsOneObjectThatReportsItsRuns) {
  ZtStatComputer* instance = ZtStatComputer::getInstance();
  EXPECT_EQ(instance, ZtStatComputer::getShPtr().get());
  EXPECT_EQ(ZtStatComputer::getUpdateInterval(), 20000);
  std::vector<StatComputerStatus> seen;
  instance->setStatDataSink([&](const ZtStatData& d) { seen.push_back(d.getStatus()); });
  instance->onTask(-1);  // not measuring: publishes and reports to the scheduler
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], UNSTARTED);
  instance->setStatDataSink({});
}

}  // namespace
