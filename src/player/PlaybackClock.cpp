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
// A report at most this far behind where the position has come while playing on is late
// (libvlc's threads starved of CPU report a time already past), or libvlc plays slower
// than the clock for a moment: the position does not go back, it moves on at a share of
// the rate until libvlc's time catches it up. Further behind, libvlc went back itself, or
// the clock ran too far ahead of what plays to be kept: the report is taken as it comes.
// A lag must also be worked off soon, however slow the rate: a slow rate (held speed keys
// going down) would keep the position ahead of the picture for seconds.
constexpr long kSlewMs = 400;
constexpr double kSlowShare = 0.5;
constexpr double kCatchUpWallMs = 800;

// The largest lag that the position works off at `rate` within kCatchUpWallMs.
long slewableMs(double rate) {
  return std::min(kSlewMs, static_cast<long>(rate * (1.0 - kSlowShare) * kCatchUpWallMs));
}
}  // namespace

void PlaybackClock::seek(long ms) {
  std::lock_guard<std::mutex> lock(mutex);
  runningOut = false;
  lagMs = 0;
  actualPosition = ms;
  moving = false;
  firstIgnoredMs = -1;
}

void PlaybackClock::seekOnNewInput(long ms) {
  std::lock_guard<std::mutex> lock(mutex);
  runningOut = false;
  lagMs = 0;
  actualPosition = ms;
  moving = false;
  awaitingSeek = true;
  firstIgnoredMs = -1;
}

void PlaybackClock::seekAfterRateChange(long ms, std::int64_t nowNs, double rate) {
  std::lock_guard<std::mutex> lock(mutex);
  runningOut = false;
  lagMs = 0;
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
  const long reached = positionLocked(nowNs, oldRate, true);
  lagMs -= static_cast<long>(caughtUpLocked(nowNs, oldRate));
  actualPosition = reached;
  timeOfLastPosEvent = nowNs;
}

void PlaybackClock::start() {
  std::lock_guard<std::mutex> lock(mutex);
  runningOut = false;
  lagMs = 0;
  moving = false;
  frozen = false;
  settling = false;
}

bool PlaybackClock::report(long ms, std::int64_t nowNs, double rate) {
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
  if (!runningOut) {
    // Held at a seek's target or where a pause left it, the position does not go back for
    // libvlc's first report either (a video's seek lands on the frame before its target).
    const long reached = moving ? positionLocked(nowNs, rate, true) : actualPosition;
    if (ms < reached && reached - ms <= slewableMs(rate)) {
      actualPosition = reached;
      timeOfLastPosEvent = nowNs;
      lagMs = reached - ms;
      moving = true;
      return true;
    }
  }
  actualPosition = ms;
  timeOfLastPosEvent = nowNs;
  lagMs = 0;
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
  lagMs = 0;
}

bool PlaybackClock::endReached(std::int64_t nowNs, double rate, long lengthMs) {
  std::lock_guard<std::mutex> lock(mutex);
  endMs = lengthMs;
  if (frozen) return false;
  runningOut = moving && positionLocked(nowNs, rate, true) < lengthMs - kEndSlackMs;
  if (!runningOut) {
    actualPosition = lengthMs;
    moving = false;
    lagMs = 0;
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
  lagMs = 0;
  actualPosition = endMs;
  moving = false;
  return true;
}

std::int64_t PlaybackClock::endDueLocked(double rate) const {
  if (!runningOut || rate <= 0) return -1;
  // The media time until the end, a late report's lag worked off first where it lasts.
  const double ahead = static_cast<double>(endMs - actualPosition);
  const double lag = static_cast<double>(lagMs);
  const double mediaMs = ahead + lag >= lag / (1.0 - kSlowShare) ? ahead + lag : ahead / kSlowShare;
  return timeOfLastPosEvent + static_cast<std::int64_t>(mediaMs / rate * 1000000.0);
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
  const long moved = static_cast<long>(rate * elapsedMs + static_cast<double>(actualPosition) -
                                       caughtUpLocked(nowNs, rate));
  return runningOut ? std::min(moved, endMs) : moved;
}

double PlaybackClock::caughtUpLocked(std::int64_t nowNs, double rate) const {
  const double elapsedMs = static_cast<double>(nowNs - timeOfLastPosEvent) / 1000000.0;
  return std::min(static_cast<double>(lagMs), rate * elapsedMs * (1.0 - kSlowShare));
}

}  // namespace zt::player
