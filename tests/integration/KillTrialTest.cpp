// Kill -9 trials: the real program is killed at moments from a fixed schedule while it
// recovers, types, saves and autosaves; after each kill the files on disk must offer the
// newest work whole, and the next start recovers it through the window (KillTrials.h).
// Each chain is its own test case so that the chains run in parallel; the variable
// ZT_KILL_TRIAL_OFFSET moves the schedule (scripts/soak-kill.sh runs many offsets).
#include "KillTrials.h"

#include "support/PrivateDisplay.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {
constexpr int CHAINS = 10;
constexpr int TRIALS_PER_CHAIN = 20;

int scheduleOffset() {
  const char* value = std::getenv("ZT_KILL_TRIAL_OFFSET");
  return value ? std::atoi(value) : 0;
}

class KillTrials : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override { ASSERT_TRUE(zt::test::startWindowManager()); }
};
}  // namespace

TEST_P(KillTrials, EveryKillLeavesTheNewestWorkWholeAndTheNextStartRecoversIt) {
  const int first = scheduleOffset() + GetParam() * TRIALS_PER_CHAIN;
  const zt::test::KillChainResult result = zt::test::runKillChain(first, TRIALS_PER_CHAIN);
  std::cout << "kill trials " << first << ".." << first + TRIALS_PER_CHAIN - 1 << ": "
            << result.trials << " run, " << result.killedWhileAsking
            << " killed while asking, " << result.killedDuringRecovery
            << " killed while recovering, " << result.killedAfterRecovery
            << " killed right after recovering, " << result.offeredAutosaveCopy
            << " offered a new autosave copy, " << result.offeredSavedProject
            << " offered the saved project, " << result.savedAfterTheRecord
            << " saved after the record, " << result.failures.size() << " failed\n";
  for (const std::string& failure : result.failures) ADD_FAILURE() << failure;
  EXPECT_EQ(result.trials, TRIALS_PER_CHAIN);
}

INSTANTIATE_TEST_SUITE_P(Chains, KillTrials, ::testing::Range(0, CHAINS));
