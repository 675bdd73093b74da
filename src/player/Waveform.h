// The abstract waveform generator: computes, on its own thread, pairs of mean amplitudes
// of a recording (see SampleAggregator) and reports through the WaveformEventHandler.
// The waveform view owns one generator. The data, its mutex and the running aggregation
// are process-wide (one pass at a time in the process): the data of the last pass stays
// readable after its generator is gone.
#pragma once

#include "player/SampleAggregator.h"
#include "player/WaveformEventHandler.h"

#include <atomic>
#include <mutex>
#include <vector>

namespace zt::player::waveform {

class Waveform {
 public:
  virtual ~Waveform() = default;

  // Starts a pass over the recording at `path` (UTF-8) from `fromMs` for `durationMs`
  // (negative: to the end), giving `samplesPerSec` pairs per second of media. 0 when the
  // pass started; otherwise no callback follows.
  virtual int readWaveform(const char* path, long fromMs, long durationMs,
                           int samplesPerSec) = 0;
  // A copy of the data of the current or last pass: flat pairs (upper >= 0, lower <= 0).
  virtual std::vector<int> getWaveformData();
  // Ends a running pass; no completion is reported for it. User-interface thread only.
  virtual void stop() = 0;
  // The main version of the engine behind the generator (0: none usable).
  virtual int getMainVersion() { return -1; }

  // The factories set the handler of all generators, then construct; the caller owns
  // the result.
  static Waveform* createVlcWaveform(WaveformEventHandler* handler);
  static Waveform* createFFMPEGWaveform(WaveformEventHandler* handler);

  // Scales the values in place onto -maxValue .. maxValue on a logarithmic scale; the
  // greatest absolute value becomes exactly maxValue, small values are lifted.
  static void normalizeData(std::vector<int>& values, unsigned maxValue);

 protected:
  static WaveformEventHandler* eventHandler() { return evtHandler.load(); }
  // Empties the data and zeroes the aggregation, before a pass starts.
  static void resetPass();
  // Starts aggregating intervals of inputRate / samplesPerSec samples.
  static void beginAggregation(double inputRate, int samplesPerSec);
  // Changes the input rate of the running pass, keeping the interval being filled.
  static void setInputRate(double inputRate);
  // Aggregates samples of the running pass and appends the closed pairs to the data.
  // Called on the pass's thread only.
  static void aggregate(const signed char* samples, std::size_t count);

 private:
  static std::atomic<WaveformEventHandler*> evtHandler;
  static std::mutex dataMutex;  // guards data
  static std::vector<int> data;
  static SampleAggregator aggregator;
  static std::vector<int> scratch;  // pairs of one block, appended under the lock at once
  static int samplesPerSec;
  static double inputRate;
};

}  // namespace zt::player::waveform
