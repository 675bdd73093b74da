#include "player/DueTimer.h"

#include <chrono>

namespace zt::player {

void DueTimer::start(Step step) {
  cancel();
  std::lock_guard<std::mutex> lock(mutex);
  cancelled = false;
  woken = false;
  currentStep = std::move(step);
  thread = std::thread(&DueTimer::run, this);
}

void DueTimer::wake() {
  {
    std::lock_guard<std::mutex> lock(mutex);
    woken = true;
  }
  changed.notify_all();
}

void DueTimer::cancel() {
  {
    std::lock_guard<std::mutex> lock(mutex);
    cancelled = true;
  }
  changed.notify_all();
  if (thread.joinable()) thread.join();
}

void DueTimer::run() {
  using std::chrono::nanoseconds;
  using std::chrono::steady_clock;
  std::unique_lock<std::mutex> lock(mutex);
  while (!cancelled) {
    woken = false;
    // The step runs unlocked: it may take its own locks, and a cancel must not wait on it
    // for the lock alone.
    lock.unlock();
    const std::int64_t due = currentStep();
    lock.lock();
    if (due < 0) return;
    changed.wait_until(lock, steady_clock::time_point(nanoseconds(due)),
                       [this] { return cancelled || woken; });
  }
}

}  // namespace zt::player
