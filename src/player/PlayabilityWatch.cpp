#include "player/PlayabilityWatch.h"

namespace zt::player {

void PlayabilityWatch::reset() {
  std::lock_guard<std::mutex> lock(mutex);
  verdict = PENDING;
}

void PlayabilityWatch::trackAdded(bool audioOrVideo) {
  if (audioOrVideo) decide(PLAYABLE);
}

void PlayabilityWatch::gaveUp() { decide(UNPLAYABLE); }

// The first verdict stands: a playable file still ends or stops later.
void PlayabilityWatch::decide(Verdict next) {
  {
    std::lock_guard<std::mutex> lock(mutex);
    if (verdict != PENDING) return;
    verdict = next;
  }
  decided.notify_all();
}

bool PlayabilityWatch::waitPlayable(std::chrono::milliseconds timeout) {
  std::unique_lock<std::mutex> lock(mutex);
  decided.wait_for(lock, timeout, [this] { return verdict != PENDING; });
  return verdict != UNPLAYABLE;
}

}  // namespace zt::player
