// When the media window hands out the position next: as the shown tenth of a second
// changes, whatever the speed, yet soon enough to notice a change of speed.
#include "player/PositionTick.h"

#include <gtest/gtest.h>

using zt::player::msUntilNextTenth;

TEST(PositionTick, TicksJustAfterTheNextTenthBeginsAtAnySpeed) {
  const struct {
    long position;
    double rate;
    long expected;
  } cases[] = {
      {5000, 1.0, 100},  // a tenth just begun: the whole tenth, capped at 100 ms
      {5040, 1.0, 61},   // 60 ms of media left, one past the boundary
      {5099, 1.0, 5},    // never a busy loop
      {5040, 2.0, 31},   // twice the speed: half the wait, not a 100 ms tick
      {5000, 2.0, 51},
      {5090, 0.5, 21},
      {5000, 0.3, 100},  // slow: still often enough to see a change of speed
      {-30, 1.0, 31},    // before the start, as a seek's guard may report
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.position << " at " << c.rate);
    EXPECT_EQ(msUntilNextTenth(c.position, c.rate), c.expected);
  }
}
