/*
 * Keeps the times of the first and latest unwritten change, from which the next write's due time
 * follows; a failed write restarts them and adds a retry floor.
 */
#include "core/SaveCoalescing.h"

#include <algorithm>

void SaveCoalescing::noteChange() {
  const std::int64_t now = clock.nowMillis();
  if (!waiting) firstChange = now;
  lastChange = now;
  waiting = true;
}

std::int64_t SaveCoalescing::dueIn() const {
  if (!waiting) return -1;
  // Changes at 0 and 1400 ms give min(1700, 1500) = 1500; after a failure, notBefore outlasts
  // both.
  const std::int64_t due =
      std::max(std::min(lastChange + QUIET_MS, firstChange + LIMIT_MS), notBefore);
  return std::max<std::int64_t>(0, due - clock.nowMillis());
}

bool SaveCoalescing::noteWritten(bool ok) {
  const std::int64_t now = clock.nowMillis();
  if (ok) {
    waiting = false;
    failing = false;
    notBefore = 0;
    return false;
  }
  // Still waiting, now for the retry; the changes already noted are in the next write.
  const bool firstOfStreak = !failing;
  failing = true;
  waiting = true;
  firstChange = lastChange = now;
  notBefore = now + RETRY_MS;
  return firstOfStreak;
}
