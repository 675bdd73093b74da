// When a settings file that changes in bursts is written: once its changes have rested
// QUIET_MS, and never later than LIMIT_MS after the first change not yet written, so a
// slider dragged for a minute is still on disk within seconds. A failed write is tried
// again RETRY_MS later (a full disk or a read-only folder does not mend itself every
// second), and only the first failure of a streak is for the user; a good write ends the
// streak. The rules only: DeferredSave runs them on a timer.
#pragma once
#include "core/Clock.h"

#include <cstdint>

class SaveCoalescing {
 public:
  static constexpr std::int64_t QUIET_MS = 300;
  static constexpr std::int64_t LIMIT_MS = 1500;
  static constexpr std::int64_t RETRY_MS = 5000;

  explicit SaveCoalescing(const Clock& clock) : clock(clock) {}

  void noteChange();
  // Whether a change waits to be written.
  bool pending() const { return waiting; }
  // Milliseconds from now until the write is due, 0 when it is due; -1 when nothing waits.
  std::int64_t dueIn() const;
  // The outcome of a write; the changes noted until then are in it. True when the user is
  // to be told of this failure (the first of a streak).
  bool noteWritten(bool ok);

 private:
  const Clock& clock;
  bool waiting = false;
  bool failing = false;
  std::int64_t firstChange = 0;
  std::int64_t lastChange = 0;
  std::int64_t notBefore = 0;
};
