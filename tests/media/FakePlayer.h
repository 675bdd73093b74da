// A player without media for media-window tests that need no libvlc: it keeps a position
// and a length, records every seek, volume and rate it is given, and is installed as the
// media window's player factory for the lifetime of a FakePlayerInstall.
#pragma once

#include "media/MediaDlg.h"
#include "player/Player.h"

#include <vector>

namespace zt::test::mediawin {

class FakePlayer : public zt::player::Player {
 public:
  bool isPlaying() override { return playing; }
  bool open(const char*) override { return true; }
  void pause() override { playing = false; }
  void play() override { playing = true; }
  void stop() override { playing = false; }
  void setPosition(long ms) override {
    position = ms;
    seeks.push_back(ms);
  }
  long getPosition() override { return position; }
  long getLength() override { return length; }
  void setVolume(int percent) override { volumes.push_back(percent); }
  void setRate(int percent) override { rates.push_back(percent); }
  int getVideoHeight() override { return 0; }
  int getVideoWidth() override { return 0; }
  bool hasVideo() override { return false; }
  zt::player::PlayerType getType() override { return zt::player::PLAYER_TYPE_VLC; }
  bool isInternal() override { return false; }

  bool playing = false;
  long position = 0;
  long length = 3 * 3600000L;
  std::vector<long> seeks;
  std::vector<int> volumes;
  std::vector<int> rates;
};

// Makes the media window create FakePlayers; `last` is the newest (owned by the window).
class FakePlayerInstall {
 public:
  FakePlayerInstall() {
    MediaDlg::setPlayerFactory([this](zt::player::MediaEventHandler*, std::uint32_t) {
      last = new FakePlayer;
      return last;
    });
  }
  ~FakePlayerInstall() { MediaDlg::setPlayerFactory(nullptr); }
  FakePlayer* last = nullptr;
};

}  // namespace zt::test::mediawin
