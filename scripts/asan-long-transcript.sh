#!/usr/bin/env bash
# asan-long-transcript.sh [HOURS] [xfwm4|openbox]: builds zettora with AddressSanitizer
# (build/asan), opens a long generated transcript (30 hours by default) together with a
# recording on a private X display under a window manager, lets the load, the recording's
# length and the paragraph-time estimate run, ends the program with SIGTERM as a logout
# does, and exits non-zero when the sanitizer reported anything. A use of freed memory on
# the road of a long transcript with its recording shows here even where the plain
# program happens to survive it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
hours=${1:-30}
wm=${2:-openbox}

"$root/scripts/setup.sh"
asan="-fsanitize=address -fno-omit-frame-pointer"
"$root/scripts/build.sh" "$root/build/asan" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZT_BUILD_TESTS=OFF -DZT_BUILD_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="$asan" -DCMAKE_C_FLAGS="$asan" \
  -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address -DCMAKE_SHARED_LINKER_FLAGS=-fsanitize=address

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

python3 "$root/bench/inputs/make-transcript.py" --hours "$hours" "$work/long.txt"
"$root/bench/inputs/make-recording.sh" "$work/long.mp3" 10

export HOME="$work/home"
mkdir -p "$HOME/.Zettora"
printf 'LANGUAGE=en\nLAST_VERSION=7.0.6\nNEWS_HINT_VERSION=7.0.6\n' >"$HOME/.Zettora/prefs.pref"

display=:$((200 + $$ % 500))
Xvfb "$display" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY=$display
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
if [[ $wm == xfwm4 ]]; then
  dbus-run-session -- xfwm4 --compositor=off >/dev/null 2>&1 &
else
  openbox --sm-disable >/dev/null 2>&1 &
fi
pids+=($!)

export ASAN_OPTIONS="detect_leaks=0:log_path=$work/asan"
"$root/build/asan/src/zettora" -T "$work/long.txt" -M "$work/long.mp3" &
program=$!
pids+=("$program")

log="$HOME/.Zettora/log.txt"
echo "waiting for the transcript and the recording's length (up to 10 minutes)"
for _ in $(seq 600); do
  grep -q "NEW AUDIO LENGTH" "$log" 2>/dev/null && break
  kill -0 "$program" 2>/dev/null || break
  sleep 1
done
# The estimate's worker copies and reads the text after the length arrives.
sleep 15
kill -TERM "$program" 2>/dev/null || true
wait "$program" || true

if compgen -G "$work/asan*" >/dev/null; then
  cat "$work"/asan*
  echo "AddressSanitizer reported the errors above"
  exit 1
fi
if ! grep -q "NEW AUDIO LENGTH" "$log"; then
  echo "the recording's length never arrived; the log ends:"
  tail -20 "$log"
  exit 1
fi
echo "no sanitizer report"
