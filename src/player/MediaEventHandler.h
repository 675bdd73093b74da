// The callbacks through which a player reports what happens to its media. The media
// window implements it; the player calls it on libvlc's threads and, from its own open,
// seek and stop, synchronously on the calling thread. Implementations must not block,
// must not touch windows, and must never stop or reopen the player from a callback
// (libvlc 3 deadlocks when its media player is stopped from one of its own events).
#pragma once

namespace zt::player {

class MediaEventHandler {
 public:
  enum MediaState {
    MEDIA_STATE_OTHER = 0,
    MEDIA_STATE_PLAYING = 1,
    MEDIA_STATE_PAUSED = 2,
    MEDIA_STATE_STOPPED = 3,
    MEDIA_STATE_LOADING = 4,  // open() or a reload begins to load a file
    MEDIA_STATE_LOADED = 5,   // first playing after open() or a reload
  };

  // The length may have changed; read it with Player::getLength().
  virtual void onLengthChanged() = 0;
  // The position changed; read it with Player::getPosition().
  virtual void onPositionChanged() = 0;
  virtual void onMediaEnd() = 0;
  virtual void onMediaStateChanged(MediaState state) = 0;
  // The play and pause that follow are the player's own silent replay; the player only
  // passes true, the handler clears its flag itself.
  virtual void setFakeplay(bool fake) = 0;

 protected:
  // Handlers are never deleted through this interface.
  ~MediaEventHandler() = default;
};

}  // namespace zt::player
