/*
 * Holds the process-wide state of a waveform pass and the steps a generator drives: resetPass
 * empties it, beginAggregation sets the interval, and aggregate turns blocks of samples into pairs
 * appended to the shared data. The mutex covers only that data, not the aggregator, scratch or
 * rates, so no block may arrive while a pass is being reset. normalizeData stands apart and works
 * on the caller's own vector.
 */
#include "player/Waveform.h"

#include "player/FFMPEGWaveform.h"
#include "player/VlcWaveform.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace zt::player::waveform {

std::atomic<WaveformEventHandler*> Waveform::evtHandler{nullptr};
std::mutex Waveform::dataMutex;
std::vector<int> Waveform::data;
SampleAggregator Waveform::aggregator;
std::vector<int> Waveform::scratch;
int Waveform::samplesPerSec = 64;
double Waveform::inputRate = 0.0;

Waveform* Waveform::createVlcWaveform(WaveformEventHandler* handler) {
  evtHandler = handler;
  return new VlcWaveform();
}

Waveform* Waveform::createFFMPEGWaveform(WaveformEventHandler* handler) {
  evtHandler = handler;
  return new FFMPEGWaveform();
}

std::vector<int> Waveform::getWaveformData() {
  std::lock_guard<std::mutex> lock(dataMutex);
  return data;
}

void Waveform::resetPass() {
  {
    std::lock_guard<std::mutex> lock(dataMutex);
    data.clear();
  }
  aggregator.reset(1.0);
}

void Waveform::beginAggregation(double rate, int pairsPerSecond) {
  samplesPerSec = pairsPerSecond;
  inputRate = rate;
  // The interval may be fractional: 44100 samples at 64 pairs per second give 689.0625 samples per
  // pair.
  aggregator.reset(rate / pairsPerSecond);
}

void Waveform::setInputRate(double rate) {
  if (rate == inputRate) return;
  inputRate = rate;
  aggregator.setInterval(rate / samplesPerSec);
}

void Waveform::aggregate(const signed char* samples, std::size_t count) {
  scratch.clear();
  aggregator.add(samples, count, scratch);
  // A block that closes no interval leaves without taking the lock.
  if (scratch.empty()) return;
  std::lock_guard<std::mutex> lock(dataMutex);
  data.insert(data.end(), scratch.begin(), scratch.end());
}

void Waveform::normalizeData(std::vector<int>& values, unsigned maxValue) {
  long long greatest = 0;
  // Widening comes before the absolute value because the lowest int has no positive counterpart in
  // int.
  for (int v : values) greatest = std::max(greatest, std::llabs(static_cast<long long>(v)));
  if (greatest == 0) return;
  const double lnMax = std::log(static_cast<double>(maxValue));
  auto scaled = [&](long long magnitude) {
    // Multiplying before dividing keeps the greatest value at exactly maxValue, so its
    // logarithm ratio below is exactly 1.
    const double e = static_cast<double>(magnitude) * static_cast<double>(maxValue) /
                     static_cast<double>(greatest);
    // With maxValue 100 and a greatest value of 50, magnitude 5 gives e = 10, and ln 10 / ln 100
    // lifts it to half the scale. At e of 1 or less the logarithm would be zero or negative, so
    // such non-zero values become 1.
    if (e > 1.0) return static_cast<int>(static_cast<double>(maxValue) * (std::log(e) / lnMax));
    return e > 0.0 ? 1 : 0;
  };
  // The generators' means lie within -128 .. 127, so a table of the few magnitudes saves
  // a logarithm per value; larger magnitudes are computed one by one.
  constexpr long long kTable = 256;
  std::vector<int> table(static_cast<std::size_t>(std::min(greatest, kTable - 1) + 1));
  for (std::size_t m = 0; m < table.size(); ++m) table[m] = scaled(static_cast<long long>(m));
  for (int& v : values) {
    const long long magnitude = std::llabs(static_cast<long long>(v));
    const int r = magnitude < static_cast<long long>(table.size())
                      ? table[static_cast<std::size_t>(magnitude)]
                      : scaled(magnitude);
    v = v < 0 ? -r : r;
  }
}

}  // namespace zt::player::waveform
