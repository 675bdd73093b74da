/*
 * Brings up a libvlc instance, a media player and its event callbacks in that order, as each step
 * needs the handle made before it.
 */
#include "player/VlcSetup.h"

#include <vlc/vlc.h>

namespace zt::player {

bool setUpVlcPlayer(const std::vector<const char*>& arguments,
                    const std::vector<VlcEventBinding>& events, libvlc_instance_t*& instance,
                    libvlc_media_player_t*& player, libvlc_event_manager_t*& eventManager) {
  instance = libvlc_new(static_cast<int>(arguments.size()), arguments.data());
  if (!instance) return false;
  player = libvlc_media_player_new(instance);
  // Both failure returns leave eventManager unwritten, so it is usable only after true.
  if (!player) return false;
  eventManager = libvlc_media_player_event_manager(player);
  attachVlcEvents(eventManager, events);
  return true;
}

void attachVlcEvents(libvlc_event_manager_t* eventManager,
                     const std::vector<VlcEventBinding>& events) {
  for (const VlcEventBinding& event : events)
    libvlc_event_attach(eventManager, event.type, event.callback, nullptr);
}

void detachVlcEvents(libvlc_event_manager_t* eventManager,
                     const std::vector<VlcEventBinding>& events) {
  // libvlc matches type, callback and user data together, so the null here must equal the one
  // given when attaching.
  for (const VlcEventBinding& event : events)
    libvlc_event_detach(eventManager, event.type, event.callback, nullptr);
}

}  // namespace zt::player
