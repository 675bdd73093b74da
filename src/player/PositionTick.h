// When the media window next hands out the playback position. The position is shown in
// tenths of a second; a tick fixed in wall time lets the shown tenth fall a whole tick of
// media behind, twice that at double speed. Ticking when the next tenth begins keeps the
// shown position as fresh as the program's turn to run allows.
#pragma once

namespace zt::player {

// The wall time (ms) from now until the position, at `positionMs` and moving at `rate`,
// enters its next tenth of a second; never less than a few ms, nor more than 100 ms so that
// a tick still comes soon after a change of rate.
long msUntilNextTenth(long positionMs, double rate);

}  // namespace zt::player
