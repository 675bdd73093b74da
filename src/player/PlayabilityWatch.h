// Whether the media libvlc was last asked to play can be played at all. libvlc 3 starts
// any file it is given and only later, on its own threads, shows what it found: a file
// with an audio or video track, or none (an error, or an end or stop before any such
// track: random bytes, a text file read as subtitles). The player's callbacks feed the
// watch; its open waits here for the verdict. Owned by VlcPlayer, one for the process.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace zt::player {

class PlayabilityWatch {
 public:
  // A new media is about to start; nothing is known of it yet.
  void reset();
  // libvlc's threads: a track was added to the media being played.
  void trackAdded(bool audioOrVideo);
  // libvlc's threads: libvlc failed, or ended or stopped the media.
  void gaveUp();
  // False when libvlc gave up on the media before it found an audio or video track. A
  // media still undecided after `timeout` counts as playable: a slow disk is no fault.
  bool waitPlayable(std::chrono::milliseconds timeout);

 private:
  enum Verdict { PENDING, PLAYABLE, UNPLAYABLE };
  void decide(Verdict verdict);

  std::mutex mutex;
  std::condition_variable decided;
  Verdict verdict = PENDING;
};

}  // namespace zt::player
