/*
 * Builds the concrete player behind the interface, and toggles playback through the virtual
 * methods it implements.
 */
#include "player/Player.h"

#include "player/VlcPlayer.h"

namespace zt::player {

std::atomic<MediaEventHandler*> Player::evtHandler{nullptr};

Player* Player::createVlcPlayer(MediaEventHandler* handler, std::uint32_t xWindow) {
  Player* player = new VlcPlayer(xWindow);
  // Stored after construction, so while the constructor runs, getEventHandler() still returns the
  // handler set before.
  setEventHandler(handler);
  return player;
}

void Player::setEventHandler(MediaEventHandler* handler) { evtHandler.store(handler); }

MediaEventHandler* Player::getEventHandler() { return evtHandler.load(); }

void Player::playPause() {
  if (isPlaying())
    pause();
  else
    play();
}

}  // namespace zt::player
