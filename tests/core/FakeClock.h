// A clock that tests move by hand.
#pragma once
#include "core/Clock.h"

class FakeClock : public Clock {
 public:
  std::int64_t nowMillis() const override { return now; }
  std::int64_t now = 0;
};
