#include "player/SampleAggregator.h"

#include <algorithm>

namespace zt::player::waveform {

void SampleAggregator::reset(double samplesPerInterval) {
  sums[0] = sums[1] = 0;
  counts[0] = counts[1] = 0.0;
  interval = samplesPerInterval;
}

void SampleAggregator::add(const signed char* samples, std::size_t count,
                           std::vector<int>& pairs) {
  for (std::size_t i = 0; i < count; ++i) {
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
    }
  }
}

}  // namespace zt::player::waveform
