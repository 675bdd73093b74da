#include "player/PlaybackClock.h"

#include <algorithm>

namespace zt::player {

namespace {
// How far from where playback can have come a report after a rate change may lie and still
// be taken: libvlc's rescaled clock lies seconds away, its reports after the seek a few
// hundred milliseconds at most.
constexpr long kSettledMs = 500;
// How long such reports are ignored at most: libvlc takes the seek within a moment.
constexpr std::int64_t kSettlingNs = 1000000000;
// How far ignored reports from a new input may move on before they count as playback: an
// input reports its start, which stands still, until it takes the seek.
constexpr long kNewInputProgressMs = 1000;
// An end that libvlc reports this near the length is on time.
constexpr long kEndSlackMs = 100;
}  // namespace

void PlaybackClock::seek(long ms) {
  std::lock_guard<std::mutex> lock(mutex);
  runningOut = false;
  actualPosition = ms;
  moving = false;
  firstIgnoredMs = -1;
}

void PlaybackClock::seekOnNewInput(long ms) {
  std::lock_guard<std::mutex> lock(mutex);
  runningOut = false;
  actualPosition = ms;
  moving = false;
  awaitingSeek = true;
  firstIgnoredMs = -1;
}

void PlaybackClock::seekAfterRateChange(long ms, std::int64_t nowNs, double rate) {
  std::lock_guard<std::mutex> lock(mutex);
  runningOut = false;
  actualPosition = ms;
  moving = false;
  firstIgnoredMs = -1;
  settling = true;
  settlingSince = nowNs;
  settlingRate = rate;
}

void PlaybackClock::rateChanged(std::int64_t nowNs, double oldRate) {
  std::lock_guard<std::mutex> lock(mutex);
  if (!moving) return;
  actualPosition = positionLocked(nowNs, oldRate, true);
  timeOfLastPosEvent = nowNs;
}

void PlaybackClock::start() {
  std::lock_guard<std::mutex> lock(mutex);
  runningOut = false;
  moving = false;
  frozen = false;
  settling = false;
}

bool PlaybackClock::report(long ms, std::int64_t nowNs) {
  std::lock_guard<std::mutex> lock(mutex);
  if (frozen) return false;
  if (settling) {
    if (isStaleLocked(ms, nowNs)) return false;
    settling = false;
  }
  if (awaitingSeek) {
    if (predatesNewInputSeekLocked(ms)) return false;
    awaitingSeek = false;
  }
  actualPosition = ms;
  timeOfLastPosEvent = nowNs;
  moving = true;
  return true;
}

void PlaybackClock::freeze(std::int64_t nowNs, double rate) {
  std::lock_guard<std::mutex> lock(mutex);
  actualPosition = positionLocked(nowNs, rate, true);
  moving = false;
  frozen = true;
  settling = false;
  runningOut = false;
}

bool PlaybackClock::endReached(std::int64_t nowNs, double rate, long lengthMs) {
  std::lock_guard<std::mutex> lock(mutex);
  endMs = lengthMs;
  if (frozen) return false;
  runningOut = moving && positionLocked(nowNs, rate, true) < lengthMs - kEndSlackMs;
  if (!runningOut) {
    actualPosition = lengthMs;
    moving = false;
  }
  return runningOut;
}

bool PlaybackClock::isRunningOut() const {
  std::lock_guard<std::mutex> lock(mutex);
  return runningOut;
}

std::int64_t PlaybackClock::endDueNs(double rate) const {
  std::lock_guard<std::mutex> lock(mutex);
  return endDueLocked(rate);
}

bool PlaybackClock::takeEndIfDue(std::int64_t nowNs, double rate) {
  std::lock_guard<std::mutex> lock(mutex);
  const std::int64_t due = endDueLocked(rate);
  if (due < 0 || nowNs < due) return false;
  runningOut = false;
  actualPosition = endMs;
  moving = false;
  return true;
}

std::int64_t PlaybackClock::endDueLocked(double rate) const {
  if (!runningOut || rate <= 0) return -1;
  return timeOfLastPosEvent +
         static_cast<std::int64_t>(static_cast<double>(endMs - actualPosition) / rate * 1000000.0);
}

bool PlaybackClock::isFrozen() const {
  std::lock_guard<std::mutex> lock(mutex);
  return frozen;
}

bool PlaybackClock::isSettling(std::int64_t nowNs) const {
  std::lock_guard<std::mutex> lock(mutex);
  return settling && nowNs - settlingSince < kSettlingNs;
}

long PlaybackClock::position(std::int64_t nowNs, double rate, bool playing) const {
  std::lock_guard<std::mutex> lock(mutex);
  return positionLocked(nowNs, rate, playing);
}

bool PlaybackClock::isStaleLocked(long ms, std::int64_t nowNs) const {
  const std::int64_t sinceNs = nowNs - settlingSince;
  if (sinceNs >= kSettlingNs) return false;
  // While settling nothing has moved the position on from the seek's target.
  const double reachable = static_cast<double>(actualPosition + kSettledMs) +
                           settlingRate * static_cast<double>(sinceNs) / 1000000.0;
  return ms < actualPosition - kSettledMs || static_cast<double>(ms) > reachable;
}

bool PlaybackClock::predatesNewInputSeekLocked(long ms) {
  // Nothing has moved the position on from the seek's target while waiting.
  if (ms >= actualPosition - kSettledMs) return false;
  if (firstIgnoredMs < 0) firstIgnoredMs = ms;
  return ms - firstIgnoredMs < kNewInputProgressMs;
}

long PlaybackClock::positionLocked(std::int64_t nowNs, double rate, bool playing) const {
  if (!moving || !(playing || runningOut)) return actualPosition;
  const double elapsedMs = static_cast<double>(nowNs - timeOfLastPosEvent) / 1000000.0;
  const long moved = static_cast<long>(rate * elapsedMs + static_cast<double>(actualPosition));
  return runningOut ? std::min(moved, endMs) : moved;
}

}  // namespace zt::player
