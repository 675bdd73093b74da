#!/usr/bin/env bash
# Installs what is missing, builds the program (Release with debug info) and starts it.
# Any arguments are passed on to zettora.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$root/build/release" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZT_BUILD_TESTS=OFF -DZT_BUILD_BENCH=OFF
exec "$root/build/release/src/zettora" "$@"
