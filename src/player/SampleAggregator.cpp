#include "player/SampleAggregator.h"

#include <algorithm>

namespace zt::player::waveform {

namespace {
// Sums of a span of samples: all of them, the negative ones, and how many are negative.
struct SpanSums {
  int all = 0;
  int negative = 0;
  int negatives = 0;
};

// Branch-free, so that the compiler turns the fixed-length blocks below into vector code:
// a recording's hundreds of millions of samples pass through here on the decoding thread.
inline void addSpan(const signed char* samples, std::size_t count, SpanSums& sums) {
  for (std::size_t i = 0; i < count; ++i) {
    const int sample = samples[i];
    const int negativeMask = -static_cast<int>(sample < 0);
    sums.all += sample;
    sums.negative += sample & negativeMask;
    sums.negatives -= negativeMask;
  }
}

SpanSums sumSpan(const signed char* samples, std::size_t count) {
  constexpr std::size_t kBlock = 32;
  SpanSums sums;
  std::size_t i = 0;
  for (; i + kBlock <= count; i += kBlock) {
    SpanSums block;
    addSpan(samples + i, kBlock, block);
    sums.all += block.all;
    sums.negative += block.negative;
    sums.negatives += block.negatives;
  }
  addSpan(samples + i, count - i, sums);
  return sums;
}
}  // namespace

void SampleAggregator::reset(double samplesPerInterval) {
  sums[0] = sums[1] = 0;
  counts[0] = counts[1] = 0.0;
  interval = samplesPerInterval;
}

void SampleAggregator::add(const signed char* samples, std::size_t count,
                           std::vector<int>& pairs) {
  std::size_t i = 0;
  while (i < count) {
    // The samples that certainly leave the interval open are summed in one go (one sample
    // of margin against rounding); the few around its end go one by one below, so that an
    // interval closes on exactly the sample that takes the count past its length.
    const double room = interval - (counts[0] + counts[1]);
    if (room > 2.0) {
      const std::size_t bulk = std::min(static_cast<std::size_t>(room) - 1, count - i);
      const SpanSums span = sumSpan(samples + i, bulk);
      sums[0] += span.all - span.negative;
      sums[1] += span.negative;
      counts[0] += static_cast<double>(bulk - static_cast<std::size_t>(span.negatives));
      counts[1] += static_cast<double>(span.negatives);
      i += bulk;
    }
    for (; i < count; ++i) {
      const int sample = samples[i];
      const int k = sample < 0 ? 1 : 0;
      sums[k] += sample;
      counts[k] += 1.0;
      if (counts[0] + counts[1] > interval) {
        pairs.push_back(sums[0] / std::max(1, static_cast<int>(counts[0])));
        pairs.push_back(sums[1] / std::max(1, static_cast<int>(counts[1])));
        const double rest = (counts[0] + counts[1] - interval) / 2.0;
        counts[0] = counts[1] = rest;
        sums[0] = sums[1] = 0;
        ++i;
        break;
      }
    }
  }
}

}  // namespace zt::player::waveform
