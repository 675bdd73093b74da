#include "player/PlaybackClock.h"

namespace zt::player {

void PlaybackClock::seek(long ms) {
  std::lock_guard<std::mutex> lock(mutex);
  actualPosition = ms;
  moving = false;
}

void PlaybackClock::start() {
  std::lock_guard<std::mutex> lock(mutex);
  moving = false;
  frozen = false;
}

bool PlaybackClock::report(long ms, std::int64_t nowNs) {
  std::lock_guard<std::mutex> lock(mutex);
  if (frozen) return false;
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
}

bool PlaybackClock::isFrozen() const {
  std::lock_guard<std::mutex> lock(mutex);
  return frozen;
}

long PlaybackClock::position(std::int64_t nowNs, double rate, bool playing) const {
  std::lock_guard<std::mutex> lock(mutex);
  return positionLocked(nowNs, rate, playing);
}

long PlaybackClock::positionLocked(std::int64_t nowNs, double rate, bool playing) const {
  if (!moving || !playing) return actualPosition;
  const double elapsedMs = static_cast<double>(nowNs - timeOfLastPosEvent) / 1000000.0;
  return static_cast<long>(rate * elapsedMs + static_cast<double>(actualPosition));
}

}  // namespace zt::player
