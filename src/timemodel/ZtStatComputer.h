// The working-time measurement: how many minutes of work the user spends per minute of
// media, and the working minutes still needed for the whole media file. Fed by typed
// characters (the editors), playback start and end (the main window) and resets (new
// media, new or loaded transcript); every 20 s a scheduler task takes a sample of how far
// the media moved against the clock. Idle phases of more than 30 s without typing or
// playback count as pauses and are left out. Each result goes to the installed sink (the
// statistics panel) as a ZtStatData.
//
// One process-wide object (getInstance), living until exit, used on the user-interface
// thread only. The clock, the media window, the sink and the log are seams: production
// uses the monotonic clock and the "StatComputer" logger; the main window installs the
// media window adapter and the panel sink; tests build objects of their own with fakes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Clock.h"
#include "core/TaskHandler.h"
#include "timemodel/StatMediaSource.h"
#include "timemodel/ZtStatData.h"

class ZtStatComputer : public TaskHandler {
 public:
  using StatDataSink = std::function<void(const ZtStatData&)>;
  // Receives the trace lines ("Measure started...", ...).
  using TraceLog = std::function<void(const std::string&)>;
  using SampleIterator = std::vector<double>::iterator;

  static ZtStatComputer* getInstance();
  // The same object behind a shared pointer that never deletes it (for the scheduler).
  static std::shared_ptr<ZtStatComputer> getShPtr();
  // Milliseconds between two runs of the measurement task.
  static long getUpdateInterval() { return 20000; }

  // Without a media source nothing counts as loaded and the media stands at 0; without a
  // log the trace lines go to the "StatComputer" logger.
  explicit ZtStatComputer(const Clock& clock, StatMediaSource* media = nullptr,
                          StatDataSink sink = {}, TraceLog log = {});

  void setMediaSource(StatMediaSource* media) { this->media = media; }
  void setStatDataSink(StatDataSink sink) { this->sink = std::move(sink); }

  // The periodic run: measure() and then the report to the scheduler.
  void onTask(int id) override;
  // One sample and the published result, without the report.
  void measure();

  void onCharTyped();
  void onPlaybackStart();
  void onPlaybackEnd();
  void reset();

  void startMeasure();
  void userResume();
  void publishStatus();

  // Sorts the samples; the mean of all of them up to 3, otherwise of the middle half
  // (positions n/4 to 3(n/4)). 0 without samples.
  double calcAdjustedRatio();
  // The range calcAdjustedRatio averages, end first: (after 3k, k) with k = n/4.
  std::pair<SampleIterator, SampleIterator> getGaussIterators();
  // On sorted samples: (upper quartile, lower quartile).
  std::pair<double, double> calcQValues();
  // On sorted samples: (after the last sample not above the high fence, the first sample
  // not below the low fence); logs both fences.
  std::pair<SampleIterator, SampleIterator> getQuantileIterators();

  StatComputerStatus getStatus() const { return status; }
  int getWork2MediaRatio() const { return ratio; }
  int getEtaMinutes() const { return eta; }
  bool isMeasuring() const { return measuring; }
  bool isPaused() const { return paused; }
  bool isPlaying() const { return playing; }
  long long getPauseSeconds() const { return pauseSeconds; }
  const std::vector<double>& getSamples() const { return samples; }

 private:
  std::int64_t now() const { return clock->nowMillis(); }
  void trace(const std::string& line);

  const Clock* clock;
  StatMediaSource* media;
  StatDataSink sink;
  TraceLog log;

  bool measuring = false;
  bool playing = false;
  bool paused = false;
  int lastMediaSecond = 0;
  std::vector<double> samples;
  std::int64_t startTime;
  std::int64_t lastSampleTime;
  std::int64_t lastActivityTime;
  long long pauseSeconds = 0;
  long long idleSeconds = 0;
  int mediaLengthSeconds = 0;
  StatComputerStatus status = UNSTARTED;
  int ratio = -1;
  int eta = -1;
};
