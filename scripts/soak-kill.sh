#!/usr/bin/env bash
# Kill -9 soak outside the test command: runs the kill trials of the test program
# test_integration_kill_trials round after round, each round with the schedule moved on
# by one full set (ZT_KILL_TRIAL_OFFSET), so every round kills at new moments; the same
# offsets give the same moments on every run. Prints each chain's counts and a total.
#
#   scripts/soak-kill.sh [BUILD_DIR] [TRIALS]   (defaults: build/soak, 1000 trials)
#
# The build folder is configured and the test program built when needed. Needs Xvfb and
# openbox, as the test command does.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/soak}
trials=${2:-1000}
per_round=200  # ten chains of twenty trials, as in the test command
jobs=$(nproc)
jobs=$((jobs < 4 ? jobs : 4))

export LANG=C.UTF-8 LC_ALL=C.UTF-8
if [[ ! -f "$build/build.ninja" ]]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" --target test_integration_kill_trials --parallel "$jobs"

rounds=$(((trials + per_round - 1) / per_round))
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
for ((round = 1; round <= rounds; round++)); do
  offset=$((round * per_round))
  echo "round $round of $rounds: schedule $offset..$((offset + per_round - 1))"
  if ! (cd "$build" && ZT_KILL_TRIAL_OFFSET=$offset ctest --output-on-failure \
          --parallel "$jobs" -R 'KillTrials' >"$log" 2>&1); then
    status=1
    cat "$log"
  fi
  grep -h "kill trials" "$build"/Testing/Temporary/LastTest.log | sed 's/^/  /' || true
done

if ((status)); then
  echo "SOAK FAILED after $rounds rounds"
else
  echo "SOAK PASSED: $((rounds * per_round)) trials in $rounds rounds"
fi
exit $status
