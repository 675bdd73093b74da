// The libvlc set-up shared by the player and the waveform generator: each runs its own
// libvlc instance with one media player on it, and listens to a fixed set of that
// player's events through static callbacks. Free functions without state.
#pragma once

#include <vector>

struct libvlc_instance_t;
struct libvlc_media_player_t;
struct libvlc_event_manager_t;
struct libvlc_event_t;

namespace zt::player {

// One libvlc event (a libvlc_event_e value) and the callback it goes to.
struct VlcEventBinding {
  int type;
  void (*callback)(const libvlc_event_t* event, void* data);
};

// Creates an instance with the arguments, a media player on it, and attaches the
// callbacks (with no user data) to the player's events. False when libvlc refuses the
// instance or the player; whatever was created is left in `instance` and `player` for
// the caller to release.
bool setUpVlcPlayer(const std::vector<const char*>& arguments,
                    const std::vector<VlcEventBinding>& events, libvlc_instance_t*& instance,
                    libvlc_media_player_t*& player, libvlc_event_manager_t*& eventManager);

// Attaches the callbacks (with no user data) to the player's events.
void attachVlcEvents(libvlc_event_manager_t* eventManager,
                     const std::vector<VlcEventBinding>& events);

// Detaches callbacks attached by setUpVlcPlayer or attachVlcEvents.
void detachVlcEvents(libvlc_event_manager_t* eventManager,
                     const std::vector<VlcEventBinding>& events);

}  // namespace zt::player
