// The abstract media player of the player library. The media window owns one player per
// media file, drives it from the user-interface thread and hears from it through the
// process-wide MediaEventHandler. The library knows no windows: video goes into a plain
// X window id handed to the factory. All times are milliseconds from the media start.
#pragma once

#include "player/MediaEventHandler.h"

#include <atomic>
#include <cstdint>

namespace zt::player {

enum PlayerType {
  PLAYER_TYPE_VLC = 1,
};

class Player {
 public:
  virtual ~Player() = default;

  virtual bool isPlaying() = 0;
  // Starts loading (and playing) a file given as a UTF-8 path; false when it cannot be
  // played.
  virtual bool open(const char* path) = 0;
  virtual void pause() = 0;
  virtual void play() = 0;
  // Stops playback and returns to the start (the player stays paused at the start).
  virtual void stop() = 0;
  virtual void setPosition(long ms) = 0;
  virtual long getPosition() = 0;
  virtual long getLength() = 0;
  // 100 = unchanged.
  virtual void setVolume(int percent) = 0;
  // 100 = normal speed.
  virtual void setRate(int percent) = 0;
  // 0 while unknown.
  virtual int getVideoHeight() = 0;
  virtual int getVideoWidth() = 0;
  virtual bool hasVideo() = 0;
  virtual PlayerType getType() = 0;
  virtual bool isInternal() = 0;

  // A new libvlc player that draws video into the X window (0: no window of ours), with
  // `handler` as the handler of all players. The caller owns the result and deletes the
  // previous player before creating the next one.
  static Player* createVlcPlayer(MediaEventHandler* handler, std::uint32_t xWindow);

  static void setEventHandler(MediaEventHandler* handler);
  static MediaEventHandler* getEventHandler();
  static bool isAvailable() { return false; }

  void playPause();

 private:
  // One handler for every player of the process; read on libvlc's threads.
  static std::atomic<MediaEventHandler*> evtHandler;
};

}  // namespace zt::player
