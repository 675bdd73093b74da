// Sample aggregation into waveform pairs and the logarithmic normalization for drawing.
#include "player/SampleAggregator.h"
#include "player/Waveform.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

using zt::player::waveform::SampleAggregator;
using zt::player::waveform::Waveform;

namespace {
std::vector<int> aggregate(const std::vector<signed char>& samples, double interval) {
  SampleAggregator aggregator;
  aggregator.reset(interval);
  std::vector<int> pairs;
  aggregator.add(samples.data(), samples.size(), pairs);
  return pairs;
}

std::vector<signed char> alternating(int count, signed char value) {
  std::vector<signed char> samples;
  for (int i = 0; i < count; ++i) samples.push_back(i % 2 == 0 ? value : -value);
  return samples;
}
}  // namespace

TEST(SampleAggregation, IntervalClosesWithTheSampleThatPassesItAndCarriesTheRest) {
  // B = 500: the first pair comes with the 501st sample, the second with the 1001st
  // (both counts then restart at 0.5).
  EXPECT_TRUE(aggregate(alternating(500, 10), 500).empty());
  EXPECT_EQ(aggregate(alternating(501, 10), 500), (std::vector<int>{10, -10}));
  EXPECT_EQ(aggregate(alternating(1000, 10), 500).size(), 2u);
  EXPECT_EQ(aggregate(alternating(1001, 10), 500), (std::vector<int>{10, -10, 10, -10}));
}

TEST(SampleAggregation, FractionalIntervalsTruncateCountsAndSplitTheOvershoot) {
  // B = 1.5, worked by hand: (4 | -2) closes at 2 samples, carry 0.25 each; (6 | -8)
  // closes at 2.5, carry 0.5 each; (2 | none) closes at 2.0 and the empty side gives 0.
  EXPECT_EQ(aggregate({4, -2, 6, -8, 2}, 1.5), (std::vector<int>{4, -2, 6, -8, 2, 0}));
  // Means are integer divisions that truncate toward zero.
  EXPECT_EQ(aggregate({1, 2, -1, -2, 0}, 4), (std::vector<int>{1, -1}));
}

TEST(SampleAggregation, SilenceAndOneSignedIntervals) {
  EXPECT_EQ(aggregate(std::vector<signed char>(501, 0), 500), (std::vector<int>{0, 0}));
  EXPECT_EQ(aggregate(std::vector<signed char>(501, -7), 500), (std::vector<int>{0, -7}));
  EXPECT_EQ(aggregate(std::vector<signed char>(501, 127), 500), (std::vector<int>{127, 0}));
  EXPECT_EQ(aggregate(std::vector<signed char>(501, -128), 500), (std::vector<int>{0, -128}));
}

TEST(SampleAggregation, PairCountsForWholeSecondsAndChunkedInput) {
  // One second at 32000 Hz, 64 pairs per second: the 64th interval is never closed.
  EXPECT_EQ(aggregate(std::vector<signed char>(32000, 3), 500).size(), 63u * 2);
  // 44100 Hz: B = 689.0625; ten seconds give 639 pairs.
  EXPECT_EQ(aggregate(std::vector<signed char>(441000, 3), 44100.0 / 64).size(), 639u * 2);

  // Feeding the same samples in odd-sized blocks gives the same pairs as one block.
  std::vector<signed char> samples;
  for (int i = 0; i < 20000; ++i) samples.push_back(static_cast<signed char>((i * 37) % 256 - 128));
  const std::vector<int> whole = aggregate(samples, 44100.0 / 64);
  SampleAggregator aggregator;
  aggregator.reset(44100.0 / 64);
  std::vector<int> blocks;
  for (std::size_t at = 0; at < samples.size(); at += 777)
    aggregator.add(samples.data() + at, std::min<std::size_t>(777, samples.size() - at), blocks);
  EXPECT_EQ(blocks, whole);
}

namespace {
// The interval rule applied one sample at a time, as plainly as it can be written: what
// the aggregator's summing of whole spans must reproduce exactly.
std::vector<int> aggregateOneByOne(const std::vector<signed char>& samples, double interval) {
  int sums[2] = {0, 0};
  double counts[2] = {0.0, 0.0};
  std::vector<int> pairs;
  for (const signed char sample : samples) {
    const int k = sample < 0 ? 1 : 0;
    sums[k] += sample;
    counts[k] += 1.0;
    if (counts[0] + counts[1] > interval) {
      pairs.push_back(sums[0] / std::max(1, static_cast<int>(counts[0])));
      pairs.push_back(sums[1] / std::max(1, static_cast<int>(counts[1])));
      counts[0] = counts[1] = (counts[0] + counts[1] - interval) / 2.0;
      sums[0] = sums[1] = 0;
    }
  }
  return pairs;
}
}  // namespace

TEST(SampleAggregation, SpansGiveExactlyTheSampleBySampleResult) {
  // Full-range samples with long one-signed stretches, fed in blocks that end anywhere
  // relative to the intervals (one sample, shorter and longer than an interval).
  std::vector<signed char> samples;
  for (int i = 0; i < 50000; ++i) {
    const int wave = (i / 700) % 3 == 0 ? 100 : static_cast<int>((i * 2654435761u) >> 24);
    samples.push_back(static_cast<signed char>(i % 5000 == 0 ? -128 : wave - (wave > 127) * 256));
  }
  const double intervals[] = {500.0, 44100.0 / 64, 48000.0 / 64, 8000.0 / 64, 1000.0 / 3,
                              2.5, 1.5, 0.7};
  const std::size_t blocks[] = {1, 31, 33, 689, 690, 4096, samples.size()};
  for (double interval : intervals) {
    const std::vector<int> expected = aggregateOneByOne(samples, interval);
    for (std::size_t block : blocks) {
      SampleAggregator aggregator;
      aggregator.reset(interval);
      std::vector<int> pairs;
      for (std::size_t at = 0; at < samples.size(); at += block)
        aggregator.add(samples.data() + at, std::min(block, samples.size() - at), pairs);
      EXPECT_EQ(pairs, expected) << "interval " << interval << ", blocks of " << block;
    }
  }
}

TEST(NormalizeData, LogarithmicScaleOntoTheHalfHeight) {
  std::vector<int> values{100, 50, 10, 0, -50, -100, 20, -13};
  Waveform::normalizeData(values, 8);
  EXPECT_EQ(values, (std::vector<int>{8, 5, 1, 0, -5, -8, 1, 0}));
}

TEST(NormalizeData, EmptyAndSilentDataStayAsTheyAre) {
  std::vector<int> empty;
  Waveform::normalizeData(empty, 40);
  EXPECT_TRUE(empty.empty());
  std::vector<int> zeros{0, 0, 0, 0};
  Waveform::normalizeData(zeros, 40);
  EXPECT_EQ(zeros, (std::vector<int>{0, 0, 0, 0}));
}

TEST(NormalizeData, TheGreatestValueBecomesExactlyTheMaximum) {
  // Every combination of greatest value and half height: a rounding slip would draw the
  // loudest pair one pixel short.
  for (int greatest = 1; greatest <= 128; ++greatest) {
    for (unsigned maxValue = 1; maxValue <= 300; ++maxValue) {
      std::vector<int> values{greatest, -greatest, greatest / 2};
      Waveform::normalizeData(values, maxValue);
      ASSERT_EQ(values[0], static_cast<int>(maxValue)) << greatest << " onto " << maxValue;
      ASSERT_EQ(values[1], -static_cast<int>(maxValue)) << greatest << " onto " << maxValue;
      ASSERT_LE(values[2], static_cast<int>(maxValue));
    }
  }
}
