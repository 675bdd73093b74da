/*
 * Answers the zoom lookups from one constant map whose offsets rise with the steps, an order the
 * early exits here rely on.
 */
#include "editor/ZoomSteps.h"

#include <cstdlib>

namespace ZoomSteps {

const std::map<int, int>& table() {
  static const std::map<int, int> steps = {{-2, -2}, {-1, -1}, {0, 0},   {1, 4},
                                           {2, 8},   {3, 12},  {4, 16}, {5, 20}};
  return steps;
}

int offsetForStep(int step) {
  const auto found = table().find(step);
  return found == table().end() ? NO_ZOOM : found->second;
}

int stepForOffset(int offset) {
  if (offset == NO_ZOOM) return NO_ZOOM;
  for (const auto& [step, stepOffset] : table())
    if (stepOffset == offset) return step;
  return NO_ZOOM;
}

bool isStepExisting(int step) { return offsetForStep(step) != NO_ZOOM; }

int nearestStep(int offset) {
  const auto& steps = table();
  auto entry = steps.begin();
  int best = entry->first;
  // Widened before subtracting, since an offset near INT_MIN would overflow int.
  long long bestDistance = std::llabs(static_cast<long long>(entry->second) - offset);
  for (++entry; entry != steps.end(); ++entry) {
    const long long distance = std::llabs(static_cast<long long>(entry->second) - offset);
    // Once the distance grows it cannot shrink again. A tie goes on: offset 2 is 2 away from both
    // 0 and 4, which gives step 1.
    if (distance > bestDistance) break;
    best = entry->first;
    bestDistance = distance;
  }
  return best;
}

int neighbourOffset(int offset, int direction) {
  const int step = stepForOffset(offset);
  // Must precede the addition, as INT_MIN plus -1 would overflow.
  if (step == NO_ZOOM) return NO_ZOOM;
  return offsetForStep(step + direction);
}

int minOffsetForSmallestFont(int smallestPoints) {
  if (smallestPoints <= 0 || smallestPoints + DEFAULT_MIN_OFFSET > 0) return DEFAULT_MIN_OFFSET;
  // Reached only for 1 or 2 points: 2 gives offset -1, 1 gives 0.
  for (const auto& [step, offset] : table())
    if (smallestPoints + offset > 0) return offset;
  return DEFAULT_MIN_OFFSET;
}

}  // namespace ZoomSteps
