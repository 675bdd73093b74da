#include "player/PositionTick.h"

#include <algorithm>
#include <cmath>

namespace zt::player {

namespace {
constexpr long kTenthMs = 100;
constexpr long kShortestMs = 5;
}  // namespace

long msUntilNextTenth(long positionMs, double rate) {
  if (rate <= 0) return kTenthMs;
  const long intoTenth = ((positionMs % kTenthMs) + kTenthMs) % kTenthMs;
  // One ms past the boundary, so that the tick finds the new tenth begun.
  const long wait = static_cast<long>(std::ceil((kTenthMs - intoTenth) / rate)) + 1;
  return std::clamp(wait, kShortestMs, kTenthMs);
}

}  // namespace zt::player
