// Whether the media libvlc was last asked to play can be played at all. libvlc 3 starts
// any file it is given and only later, on its own threads, shows what it found: a file
// with an audio or video track, or none (an error, or an end or stop before any such
// track: random bytes, a text file read as subtitles). A track alone is no proof either:
// in random bytes named .mp3 or .wav, libvlc's MPEG audio reader finds frame headers and
// adds a track of which nothing can be decoded; the input ends at once, without a length,
// a sound played or a picture shown. The player's callbacks feed the watch; its open waits
// here for the verdict. Owned by VlcPlayer, one for the process.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

struct libvlc_media_player_t;
struct libvlc_media_t;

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
  // User-interface thread, once a track was found: waits until the media shows that it
  // plays (libvlc knows its length, played sound or showed a picture). False when libvlc
  // gave up on it before any of these; then the player is stopped. Undecided after
  // `timeout`, the media counts as playable.
  bool waitForOutput(libvlc_media_player_t* player, libvlc_media_t* media,
                     std::chrono::milliseconds timeout);

 private:
  enum Verdict { PENDING, PLAYABLE, UNPLAYABLE };
  void decide(Verdict verdict);

  std::mutex mutex;
  std::condition_variable decided;
  Verdict verdict = PENDING;
  // libvlc gave up on the media since the reset, whatever the verdict.
  bool over = false;
};

}  // namespace zt::player
