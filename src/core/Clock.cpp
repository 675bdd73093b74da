/*
 * Supplies the monotonic clock as one shared object without state, built on the first call of
 * steady().
 */
#include "core/Clock.h"

#include <chrono>

namespace {
class SteadyClock : public Clock {
 public:
  std::int64_t nowMillis() const override {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
  }
};
}  // namespace

const Clock& Clock::steady() {
  static const SteadyClock clock;
  return clock;
}
