// Source of "now" in milliseconds for code that schedules work. Production uses a
// monotonic clock, so setting the wall clock back cannot hold timed work up; tests inject
// a clock they move by hand.
#pragma once
#include <cstdint>

class Clock {
 public:
  virtual ~Clock() = default;

  // Milliseconds since an arbitrary fixed origin; never decreases.
  virtual std::int64_t nowMillis() const = 0;

  // The process-wide monotonic clock (std::chrono::steady_clock).
  static const Clock& steady();
};
