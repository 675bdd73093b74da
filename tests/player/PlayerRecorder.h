// A MediaEventHandler that records what a player reports, as the media window would see
// it: every callback asks the player for the value it announces, from whatever thread.
#pragma once

#include "player/Player.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

namespace zt::test::media {

class PlayerRecorder : public zt::player::MediaEventHandler {
 public:
  enum Kind { STATE, POSITION, LENGTH, END, FAKEPLAY };
  struct Event {
    Kind kind;
    long value;  // the state, position or length
  };

  zt::player::Player* player = nullptr;

  void onLengthChanged() override { record(LENGTH, player ? player->getLength() : 0); }
  void onPositionChanged() override { record(POSITION, player ? player->getPosition() : 0); }
  void onMediaEnd() override { record(END, 0); }
  void onMediaStateChanged(MediaState state) override { record(STATE, state); }
  void setFakeplay(bool fake) override { record(FAKEPLAY, fake); }

  std::vector<Event> events() {
    std::lock_guard<std::mutex> lock(mutex);
    return recorded;
  }
  std::size_t count() {
    std::lock_guard<std::mutex> lock(mutex);
    return recorded.size();
  }

  // Waits until an event at or after index `from` satisfies the predicate; its index, or
  // -1 when none came within the time.
  long waitFor(std::size_t from, const std::function<bool(const Event&)>& match,
               int timeoutMs = 10000) {
    std::unique_lock<std::mutex> lock(mutex);
    long found = -1;
    cv.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
      for (std::size_t i = from; i < recorded.size(); ++i)
        if (match(recorded[i])) return (found = static_cast<long>(i)) >= 0;
      return false;
    });
    return found;
  }
  long waitForState(std::size_t from, MediaState state, int timeoutMs = 10000) {
    return waitFor(from, [state](const Event& e) { return e.kind == STATE && e.value == state; },
                   timeoutMs);
  }

 private:
  void record(Kind kind, long value) {
    {
      std::lock_guard<std::mutex> lock(mutex);
      recorded.push_back(Event{kind, value});
    }
    cv.notify_all();
  }

  std::mutex mutex;
  std::condition_variable cv;
  std::vector<Event> recorded;
};

}  // namespace zt::test::media
