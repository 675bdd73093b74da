// Calls a function on a thread of its own at the moments the function itself names, until
// it names none or the timer is cancelled. The player uses it to report an end that is due
// by its clock rather than by a libvlc event. Owned by its user; destruction cancels.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

namespace zt::player {

class DueTimer {
 public:
  // Answers, at each call, the next moment to be called at (steady clock, ns), or -1 for
  // none: the timer then stops.
  using Step = std::function<std::int64_t()>;

  DueTimer() = default;
  DueTimer(const DueTimer&) = delete;
  DueTimer& operator=(const DueTimer&) = delete;
  ~DueTimer() { cancel(); }

  // Cancels a running timer, then calls `step` at once on a new thread, and again at each
  // moment it names. Never called from `step` itself.
  void start(Step step);
  // Calls the step now rather than at the moment it named (the moment may have moved).
  void wake();
  // Stops the timer and waits for its thread; the step is not called afterwards. Never
  // called from `step` itself.
  void cancel();

 private:
  void run();

  std::mutex mutex;
  std::condition_variable changed;
  bool cancelled = false;
  bool woken = false;
  Step currentStep;
  std::thread thread;
};

}  // namespace zt::player
