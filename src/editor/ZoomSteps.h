// The zoom table of the transcript editor: eight steps from -2 to 5, each standing for a
// font-size offset in points that is added to every size of the transcript (one point
// per step below 0, four above it). Pure lookups, used by TextPanel and by the main
// window's zoom buttons; no state, any thread.
#pragma once

#include <climits>
#include <map>

namespace ZoomSteps {

// Stands for a missing step or a missing offset in every lookup.
constexpr int NO_ZOOM = INT_MIN;
constexpr int DEFAULT_STEP = 0;
constexpr int DEFAULT_MIN_OFFSET = -2;

// step -> offset, ascending by step.
const std::map<int, int>& table();

// The step's offset; NO_ZOOM when the table has no such step.
int offsetForStep(int step);
// The first step (ascending) with this offset; NO_ZOOM when none has it.
int stepForOffset(int offset);
bool isStepExisting(int step);
// The step whose offset lies nearest; on equal distance the higher step.
int nearestStep(int offset);
// The offset of the step one above (direction 1) or below (-1) the step of `offset`;
// NO_ZOOM when the offset is not a step's or the neighbour does not exist.
int neighbourOffset(int offset, int direction);

// The smallest offset allowed after loading a file whose smallest font has
// `smallestPoints` points: the default minimum when that keeps the font above zero,
// else the first step's offset that does (the default when none does). 0 points means
// the file set no size at all, which limits nothing.
int minOffsetForSmallestFont(int smallestPoints);

}  // namespace ZoomSteps
