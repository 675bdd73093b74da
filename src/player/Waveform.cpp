#include "player/Waveform.h"

#include "player/FFMPEGWaveform.h"
#include "player/VlcWaveform.h"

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
  if (scratch.empty()) return;
  std::lock_guard<std::mutex> lock(dataMutex);
  data.insert(data.end(), scratch.begin(), scratch.end());
}

void Waveform::normalizeData(std::vector<int>& values, unsigned maxValue) {
  long long greatest = 0;
  for (int v : values) greatest = std::max(greatest, std::llabs(static_cast<long long>(v)));
  if (greatest == 0) return;
  const double lnMax = std::log(static_cast<double>(maxValue));
  for (int& v : values) {
    // Multiplying before dividing keeps the greatest value at exactly maxValue, so its
    // logarithm ratio below is exactly 1.
    const double e = static_cast<double>(std::llabs(static_cast<long long>(v))) *
                     static_cast<double>(maxValue) / static_cast<double>(greatest);
    int r;
    if (e > 1.0)
      r = static_cast<int>(static_cast<double>(maxValue) * (std::log(e) / lnMax));
    else
      r = e > 0.0 ? 1 : 0;
    v = v < 0 ? -r : r;
  }
}

}  // namespace zt::player::waveform
