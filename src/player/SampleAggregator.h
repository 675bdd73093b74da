// Turns signed 8-bit mono samples into waveform pairs: for each interval of B samples
// (B = input rate / pairs per second, a fraction), the mean of the samples that are 0 or
// greater and the mean of those below 0. The overshoot of a closed interval is carried
// into the next one, split evenly between both signs, so intervals average B samples.
// Used by the waveform generators on their pass thread; not thread-safe by itself.
#pragma once

#include <cstddef>
#include <vector>

namespace zt::player::waveform {

class SampleAggregator {
 public:
  // Starts over with zero sums and counts and intervals of `samplesPerInterval`.
  void reset(double samplesPerInterval);
  // Changes the interval length from the next sample on.
  void setInterval(double samplesPerInterval) { interval = samplesPerInterval; }
  // Feeds the samples in order; every interval they close appends its pair to `pairs`.
  void add(const signed char* samples, std::size_t count, std::vector<int>& pairs);

 private:
  int sums[2] = {0, 0};          // [0] samples >= 0, [1] samples < 0
  double counts[2] = {0.0, 0.0};  // fractional: the carried remainder
  double interval = 1.0;
};

}  // namespace zt::player::waveform
