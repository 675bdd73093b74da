// When a settings file is written after changes, on a hand-moved clock: a burst is written
// once it rests, a change that never rests is written at the limit, a failure is tried
// again later and told once per streak.
#include "FakeClock.h"
#include "core/SaveCoalescing.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr std::int64_t QUIET = SaveCoalescing::QUIET_MS;
constexpr std::int64_t LIMIT = SaveCoalescing::LIMIT_MS;
constexpr std::int64_t RETRY = SaveCoalescing::RETRY_MS;

struct Burst {
  const char* name;
  std::vector<std::int64_t> changes;  // clock times of the changes, ascending
  std::int64_t due;                   // when the write is due
};

TEST(SaveCoalescing, ABurstIsWrittenOnceItRestsAndNeverLaterThanTheLimit) {
  const Burst bursts[] = {
      {"one change", {0}, QUIET},
      {"a second change within the quiet time moves it on", {0, QUIET - 50}, 2 * QUIET - 50},
      {"changes that never rest meet the limit",
       {0, 200, 400, 600, 800, 1000, 1200, 1400}, LIMIT},
      {"a late change does not pass the limit", {0, LIMIT - 10}, LIMIT},
      {"the limit counts from the first change", {1000, 1100}, 1100 + QUIET},
  };
  static_assert(QUIET > 200 && 1400 + QUIET > LIMIT && LIMIT > 1400, "the cases assume these");
  for (const Burst& burst : bursts) {
    FakeClock clock;
    SaveCoalescing rules(clock);
    for (std::int64_t at : burst.changes) {
      clock.now = at;
      rules.noteChange();
    }
    EXPECT_TRUE(rules.pending()) << burst.name;
    EXPECT_EQ(rules.dueIn(), burst.due - clock.now) << burst.name;
    clock.now = burst.due + 100;
    EXPECT_EQ(rules.dueIn(), 0) << burst.name << ": overdue is due now";
  }
}

TEST(SaveCoalescing, AGoodWriteTakesEveryChangeNotedUntilThen) {
  FakeClock clock;
  SaveCoalescing rules(clock);
  EXPECT_FALSE(rules.pending());
  EXPECT_EQ(rules.dueIn(), -1);

  rules.noteChange();
  clock.now = QUIET;
  rules.noteChange();  // made while writing, e.g. the abbreviations put into the store
  EXPECT_FALSE(rules.noteWritten(true));
  EXPECT_FALSE(rules.pending());
  EXPECT_EQ(rules.dueIn(), -1);

  // The next change starts a burst of its own.
  clock.now = 10000;
  rules.noteChange();
  EXPECT_EQ(rules.dueIn(), QUIET);
}

TEST(SaveCoalescing, AFailureIsRetriedLaterAndToldOncePerStreak) {
  FakeClock clock;
  SaveCoalescing rules(clock);
  rules.noteChange();
  clock.now = QUIET;
  EXPECT_TRUE(rules.noteWritten(false)) << "the first failure is told";
  EXPECT_TRUE(rules.pending()) << "what failed waits for the retry";
  EXPECT_EQ(rules.dueIn(), RETRY);

  // Changes meanwhile do not bring the retry forward: the cause has had no time to go.
  clock.now += 1000;
  rules.noteChange();
  EXPECT_EQ(rules.dueIn(), RETRY - 1000);

  clock.now = QUIET + RETRY;
  EXPECT_EQ(rules.dueIn(), 0);
  EXPECT_FALSE(rules.noteWritten(false)) << "the same streak is not told again";
  EXPECT_EQ(rules.dueIn(), RETRY);

  clock.now += RETRY;
  EXPECT_FALSE(rules.noteWritten(true));
  EXPECT_FALSE(rules.pending());

  // A good write ended the streak: the next failure is a new one.
  rules.noteChange();
  clock.now += QUIET;
  EXPECT_TRUE(rules.noteWritten(false));
}

}  // namespace
