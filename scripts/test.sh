#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test (unit, gui, media,
# and the fuzz targets over their committed corpus plus a fixed seed for a fixed number of
# runs, when clang is present). Exits non-zero on any failure.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"

export LANG=C.UTF-8 LC_ALL=C.UTF-8
jobs=$(nproc)

"$root/scripts/build.sh" "$root/build/test" -DCMAKE_BUILD_TYPE=RelWithDebInfo

# A shared display for anything that does not start its own; the gui test programs
# each start a private Xvfb so they can run in parallel.
Xvfb :97 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
export DISPLAY=:97

status=0
# Window tests drive focus and real input through their own Xvfb and window manager; on a
# loaded machine focus changes arrive late, so at most four run at once.
window_jobs=$((jobs < 4 ? jobs : 4))
(cd "$root/build/test" && ctest --output-on-failure --parallel "$jobs" -L 'unit') || status=1
(cd "$root/build/test" && ctest --output-on-failure --parallel "$window_jobs" -L 'gui|media') \
  || status=1

if command -v clang++ >/dev/null 2>&1; then
  # Only the fuzz targets and the libraries they need are built with clang; each run is
  # repeatable (scripts/fuzz.sh runs open-ended campaigns).
  if [[ ! -f "$root/build/fuzz/build.ninja" ]]; then
    CC=clang CXX=clang++ cmake -S "$root" -B "$root/build/fuzz" -G Ninja \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZT_BUILD_FUZZ=ON
  fi
  cmake --build "$root/build/fuzz" --target fuzzers --parallel "$jobs"
  (cd "$root/build/fuzz" && ctest --output-on-failure --parallel "$jobs" -L fuzz) || status=1
fi

if ((status)); then echo "TESTS FAILED"; else echo "ALL TESTS PASSED"; fi
exit $status
