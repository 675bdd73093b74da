// The timer that calls its step at the moments the step names, on a thread of its own.
#include "player/DueTimer.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using zt::player::DueTimer;

namespace {
// The moments a step returns are nanoseconds on this steady clock, so tests must compute them from
// here and not from the time of day.
std::int64_t nowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
constexpr std::int64_t kMs = 1000000;

// Polls every 2 ms and gives up after ten seconds, so a broken timer fails the test and does not
// hang it.
bool waitFor(const std::function<bool()>& done) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done() && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  return done();
}
}  // namespace

TEST(DueTimer, CallsItsStepAtTheMomentsItNamesUntilItNamesNone) {
  DueTimer timer;
  // Atomic, because the step runs on the timer's thread while the test reads.
  std::atomic<int> calls{0};
  std::atomic<std::int64_t> thirdAt{0};
  const std::int64_t started = nowNs();
  timer.start([&]() -> std::int64_t {
    const int call = ++calls;
    // The first call names 30 ms after the start and the second 60 ms, so the third may not come
    // before 60 ms. It returns -1, which ends the calls.
    if (call < 3) return started + call * 30 * kMs;
    thirdAt = nowNs();
    return -1;
  });
  ASSERT_TRUE(waitFor([&] { return calls == 3; }));
  EXPECT_GE(thirdAt - started, 60 * kMs) << "not before the moment named";
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(calls, 3);
}

TEST(DueTimer, AWakeCallsTheStepAtOnceAndACancelStopsIt) {
  DueTimer timer;
  std::atomic<int> calls{0};
  // An hour ahead, so a second call within the test can only come from wake().
  const std::int64_t farAway = nowNs() + 3600 * 1000 * kMs;
  timer.start([&] {
    ++calls;
    return farAway;
  });
  ASSERT_TRUE(waitFor([&] { return calls == 1; }));
  timer.wake();
  ASSERT_TRUE(waitFor([&] { return calls == 2; }));
  timer.cancel();
  timer.wake();
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(calls, 2);
  // Started again, a timer runs anew; destruction cancels it.
  timer.start([&] {
    ++calls;
    return farAway;
  });
  EXPECT_TRUE(waitFor([&] { return calls == 3; }));
}
