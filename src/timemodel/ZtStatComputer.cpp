/*
 * Turns editing activity into a ratio of working time to media time and an estimate of the minutes
 * left. Typing and playback events start the measurement, end pauses and move the last activity
 * time; each periodic run then stores one rate, media seconds per clock second, unless a pause
 * holds. The rates are sorted and averaged over their middle part, and the inverse of that mean is
 * the published ratio. Pause time is collected in pauseSeconds and taken off the working time.
 * Events and periodic runs change the same fields without a lock, so they must stay on one thread.
 */
#include "timemodel/ZtStatComputer.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

#include <Poco/Logger.h>

#include "core/NullDeleter.h"
#include "timemodel/TimeArithmetic.h"

using zt::timemodel::truncateToInt;

namespace {

// More idle seconds than this make a pause.
constexpr long long PAUSE_AFTER_SECONDS = 30;
// Below this much working time the result is still "collecting".
constexpr long long MIN_WORKING_SECONDS = 60;

// The division drops the fraction: 30,999 ms of idling count as 30 s and do not make a pause yet.
long long wholeSeconds(std::int64_t from, std::int64_t to) { return (to - from) / 1000; }

double mean(std::vector<double>::const_iterator begin, std::vector<double>::const_iterator end) {
  if (begin == end) return 0.0;
  return std::accumulate(begin, end, 0.0) / static_cast<double>(end - begin);
}

}  // namespace

ZtStatComputer* ZtStatComputer::getInstance() {
  static ZtStatComputer instance(Clock::steady());
  return &instance;
}

std::shared_ptr<ZtStatComputer> ZtStatComputer::getShPtr() {
  // The object is a function-local static, so an ordinary deleter would call delete on storage
  // that never came from new.
  static const std::shared_ptr<ZtStatComputer> pointer(getInstance(), NullDeleter());
  return pointer;
}

ZtStatComputer::ZtStatComputer(const Clock& clock, StatMediaSource* media, StatDataSink sink,
                               TraceLog log)
    : clock(&clock), media(media), sink(std::move(sink)), log(std::move(log)) {
  // The three times have no default value, and now() needs the clock member, which is set by the
  // time the body runs.
  startTime = lastSampleTime = lastActivityTime = now();
}

void ZtStatComputer::trace(const std::string& line) {
  if (log) {
    log(line);
    return;
  }
  Poco::Logger::get("StatComputer").trace(line);
}

void ZtStatComputer::onTask(int) {
  measure();
  reportExecution(-1);
}

void ZtStatComputer::measure() {
  if (!measuring) {
    publishStatus();
    return;
  }
  status = RUNNING;
  const std::int64_t current = now();
  // During playback idleSeconds keeps its last value, so listening without typing never adds up to
  // a pause.
  if (!playing) idleSeconds = wholeSeconds(lastActivityTime, current);
  if (idleSeconds > PAUSE_AFTER_SECONDS) {
    status = PAUSED;
    paused = true;
    trace("Measure paused.");
  }
  const int mediaSecond = media ? static_cast<int>(media->getCurTime() / 1000) : 0;
  const long long workingSeconds = wholeSeconds(startTime, current) - pauseSeconds;
  mediaLengthSeconds = media ? static_cast<int>(media->getMaxTime() / 1000) : 0;
  const long long sampleSeconds = wholeSeconds(lastSampleTime, current);

  if (!paused) {
    // A run less than a second after the last sample has no rate to offer.
    if (sampleSeconds > 0)
      samples.push_back(static_cast<double>(mediaSecond - lastMediaSecond) /
                        static_cast<double>(sampleSeconds));
    const double adjusted = samples.empty() ? 0.0 : calcAdjustedRatio();
    // Zero means no samples or media that did not move on average; dividing by it would give no
    // usable figure, so both results become "no value".
    if (adjusted == 0.0) {
      ratio = -1;
      eta = -1;
    } else {
      // With a rate of 0.5 the ratio is 2; 600 s of media then need 1200 s, and after 300 s of
      // work (1200 - 300) / 60 = 15 minutes remain.
      ratio = truncateToInt(1.0 / adjusted);
      const double total = static_cast<double>(mediaLengthSeconds) / adjusted;
      // A rate close to 0 makes the total huge, and converting a double outside the range of long
      // long is undefined; the limits also leave room for the subtraction below.
      const long long totalSeconds =
          total >= 9.0e18 ? 9000000000000000000LL
                          : total <= -9.0e18 ? -9000000000000000000LL
                                             : static_cast<long long>(total);
      eta = truncateToInt(static_cast<double>((totalSeconds - workingSeconds) / 60));
    }
  }
  // Both marks move on during a pause too, so the first sample after it covers only the time since
  // the latest run.
  lastMediaSecond = mediaSecond;
  lastSampleTime = current;
  if (workingSeconds < MIN_WORKING_SECONDS) {
    trace("Not enough data.");
    status = COLLECTING;
  }
  publishStatus();
}

void ZtStatComputer::onCharTyped() {
  // Without loaded media, typing starts nothing but still counts as activity.
  if (!measuring && media && media->isMediaLoaded()) startMeasure();
  if (paused) userResume();
  lastActivityTime = now();
}

void ZtStatComputer::onPlaybackStart() {
  if (media && media->isFakeplay()) return;
  if (!measuring) startMeasure();
  if (paused) userResume();
  playing = true;
}

void ZtStatComputer::onPlaybackEnd() {
  // The end of a fake playback only clears the flag, so that the next start counts as real;
  // playing and the activity time stay as they were.
  if (media && media->isFakeplay()) {
    media->setFakeplay(false);
    return;
  }
  playing = false;
  lastActivityTime = now();
}

// Samples and pauseSeconds are not cleared here: a new object has none, and later reset() empties
// them before the next start.
void ZtStatComputer::startMeasure() {
  trace("Measure started...");
  lastMediaSecond = 0;
  measuring = true;
  status = COLLECTING;
  ratio = -1;
  eta = -1;
  startTime = lastSampleTime = now();
  publishStatus();
}

void ZtStatComputer::userResume() {
  pauseSeconds += idleSeconds;
  // Must be cleared after it has been added: measure() does not refresh it during playback and
  // would otherwise pause again at once.
  idleSeconds = 0;
  paused = false;
  status = RUNNING;
  publishStatus();
  trace("Measure resumed.");
}

void ZtStatComputer::reset() {
  trace("Measure resetted.");
  measuring = false;
  playing = false;
  paused = false;
  status = UNSTARTED;
  ratio = -1;
  eta = -1;
  samples.clear();
  pauseSeconds = 0;
  idleSeconds = 0;
  publishStatus();
}

void ZtStatComputer::publishStatus() {
  // Calling an empty std::function throws, so without a sink the result is dropped.
  if (sink) sink(ZtStatData(status, ratio, eta));
}

double ZtStatComputer::calcAdjustedRatio() {
  // Sorting in place gives up the order of arrival, which nothing here needs, and puts outliers
  // such as jumps in the media at the ends, where the range below cuts them off.
  std::sort(samples.begin(), samples.end());
  if (samples.size() <= 3) return mean(samples.begin(), samples.end());
  const std::pair<SampleIterator, SampleIterator> range = getGaussIterators();
  return mean(range.second, range.first);
}

std::pair<ZtStatComputer::SampleIterator, ZtStatComputer::SampleIterator>
ZtStatComputer::getGaussIterators() {
  const std::size_t n = samples.size();
  if (n <= 3) return {samples.end(), samples.begin()};
  // For 8 samples k is 2 and the range covers positions 2 to 6. From 4 samples on, 3k + 1 is at
  // most n, so the end stays within the vector.
  const std::size_t k = n / 4;
  return {samples.begin() + static_cast<long>(3 * k + 1), samples.begin() + static_cast<long>(k)};
}

std::pair<double, double> ZtStatComputer::calcQValues() {
  const std::size_t n = samples.size();
  if (n == 0) return {0.0, 0.0};
  const std::size_t k = n / 4;
  const std::size_t h = n / 2;
  // Below four samples there is no quarter to average over: the extremes stand in.
  if (k == 0) return {samples.back(), samples.front()};
  if (k % 2 == 1) return {samples[k + h], samples[k]};
  const double lower = (samples[k - 1] + samples[k]) / 2.0;
  const double upper = (samples[k + h] + samples[std::min(k + h + 1, n - 1)]) / 2.0;
  return {upper, lower};
}

std::pair<ZtStatComputer::SampleIterator, ZtStatComputer::SampleIterator>
ZtStatComputer::getQuantileIterators() {
  const std::pair<double, double> quartiles = calcQValues();
  const double spread = quartiles.first - quartiles.second;
  // Quartiles of 3 and 1 have a spread of 2, which puts the fences at 6 and -2.
  const double loFence = quartiles.second - 1.5 * spread;
  const double hiFence = quartiles.first + 1.5 * spread;
  char line[64];
  std::snprintf(line, sizeof line, "Lo Fence: %f", loFence);
  trace(line);
  std::snprintf(line, sizeof line, "Hi Fence: %f", hiFence);
  trace(line);
  return {std::upper_bound(samples.begin(), samples.end(), hiFence),
          std::lower_bound(samples.begin(), samples.end(), loFence)};
}
