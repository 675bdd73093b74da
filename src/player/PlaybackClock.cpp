#include "player/PlaybackClock.h"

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
}  // namespace

void PlaybackClock::seek(long ms) {
  std::lock_guard<std::mutex> lock(mutex);
  actualPosition = ms;
  moving = false;
  firstIgnoredMs = -1;
}

void PlaybackClock::seekOnNewInput(long ms) {
  std::lock_guard<std::mutex> lock(mutex);
  actualPosition = ms;
  moving = false;
  awaitingSeek = true;
  firstIgnoredMs = -1;
}

void PlaybackClock::seekAfterRateChange(long ms, std::int64_t nowNs, double rate) {
  std::lock_guard<std::mutex> lock(mutex);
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
  if (!moving || !playing) return actualPosition;
  const double elapsedMs = static_cast<double>(nowNs - timeOfLastPosEvent) / 1000000.0;
  return static_cast<long>(rate * elapsedMs + static_cast<double>(actualPosition));
}

}  // namespace zt::player
