// Finds out whether a libvlc media player can play sound. libvlc 3 loads its ALSA output
// even where no device can be opened, and only fails when a stream starts; the audio is
// then decoded without an output, nothing paces the input any more, and a recording
// races to its end while its time stands still. Used once by VlcPlayer before it takes
// the player into use; no state of its own.
#pragma once

struct libvlc_instance_t;
struct libvlc_media_player_t;

namespace zt::player {

// Plays a fifth of a second of silence, made in memory, on `player` and stops it again.
// False only when libvlc decoded that audio and played none of it; true when it played,
// and also when the test says nothing (the clip never got decoded). Blocks for about the
// length of the clip, at most a few seconds. The player must have no event callbacks
// attached: the clip's playing and stopping would be reported as the media's.
bool audioOutputPlays(libvlc_instance_t* instance, libvlc_media_player_t* player);

}  // namespace zt::player
