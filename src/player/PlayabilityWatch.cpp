#include "player/PlayabilityWatch.h"

#include <vlc/vlc.h>

namespace zt::player {

namespace {
// How often the output is looked at while libvlc neither shows any nor gives up.
constexpr std::chrono::milliseconds kOutputPoll{10};

bool showsOutput(libvlc_media_player_t* player, libvlc_media_t* media) {
  if (libvlc_media_player_get_length(player) > 0) return true;
  libvlc_media_stats_t stats;
  return libvlc_media_get_stats(media, &stats) &&
         (stats.i_played_abuffers > 0 || stats.i_displayed_pictures > 0);
}
}  // namespace

void PlayabilityWatch::reset() {
  std::lock_guard<std::mutex> lock(mutex);
  verdict = PENDING;
  over = false;
}

void PlayabilityWatch::trackAdded(bool audioOrVideo) {
  if (audioOrVideo) decide(PLAYABLE);
}

void PlayabilityWatch::gaveUp() {
  {
    std::lock_guard<std::mutex> lock(mutex);
    over = true;
  }
  decide(UNPLAYABLE);
}

// The first verdict stands: a playable file still ends or stops later.
void PlayabilityWatch::decide(Verdict next) {
  {
    std::lock_guard<std::mutex> lock(mutex);
    if (verdict == PENDING) verdict = next;
  }
  decided.notify_all();
}

bool PlayabilityWatch::waitPlayable(std::chrono::milliseconds timeout) {
  std::unique_lock<std::mutex> lock(mutex);
  decided.wait_for(lock, timeout, [this] { return verdict != PENDING; });
  return verdict != UNPLAYABLE;
}

bool PlayabilityWatch::waitForOutput(libvlc_media_player_t* player, libvlc_media_t* media,
                                     std::chrono::milliseconds timeout) {
  if (!player || !media) return false;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  // libvlc is asked outside the lock: its calls may wait for its threads, which report here.
  while (!showsOutput(player, media)) {
    std::unique_lock<std::mutex> lock(mutex);
    if (over) {
      lock.unlock();
      if (showsOutput(player, media)) return true;
      // libvlc ends the input before it counts the last of its output; once stopped, the
      // input has counted everything (a short file may have played all of it by now).
      libvlc_media_player_stop(player);
      return showsOutput(player, media);
    }
    if (std::chrono::steady_clock::now() >= deadline) return true;
    decided.wait_for(lock, kOutputPoll, [this] { return over; });
  }
  return true;
}

}  // namespace zt::player
