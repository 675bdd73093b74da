#!/usr/bin/env bash
# fuzz.sh [seconds]: an open-ended fuzzing campaign on all cores, outside the test command.
# Builds the libFuzzer targets with clang (build/fuzz), then runs each for the given time
# (default 600 s) with one job per core. The corpus each target grows is kept between
# campaigns in build/fuzz-corpus/<target>; inputs that fail land in build/fuzz-findings/.
# Add every failing input to tests/fuzz/<folder>/corpus/<target>/ so the test command
# replays it forever.
set -euo pipefail
seconds=${1:-600}
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
jobs=$(nproc)

if [[ ! -f "$root/build/fuzz/build.ninja" ]]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$root/build/fuzz" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZT_BUILD_FUZZ=ON
fi
cmake --build "$root/build/fuzz" --target fuzzers --parallel "$jobs"

findings="$root/build/fuzz-findings"
mkdir -p "$findings"
status=0
while IFS= read -r -d '' binary; do
  name=$(basename "$binary")
  corpus="$root/build/fuzz-corpus/$name"
  mkdir -p "$corpus"
  seeds=$(find "$root/tests/fuzz" -type d -path "*/corpus/$name" | head -n 1)
  echo "== $name: $seconds s on $jobs cores"
  (cd "$findings" && "$binary" -max_total_time="$seconds" -jobs="$jobs" -workers="$jobs" \
      -rss_limit_mb=2048 -timeout=30 "$corpus" ${seeds:+"$seeds"}) || status=1
done < <(find "$root/build/fuzz/tests/fuzz" -maxdepth 2 -type f -executable -name 'fuzz_*' -print0)
if ((status)); then echo "fuzz: failures, see $findings"; else echo "fuzz: nothing found"; fi
exit $status
