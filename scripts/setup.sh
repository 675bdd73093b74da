#!/usr/bin/env bash
# Installs every Debian package the project needs to build, run and test.
# Idempotent and quick when everything is present (one dpkg query, no apt-get).
set -euo pipefail

# libvlc-bin keeps libvlc's plugin cache (plugins.dat) up to date as plugins come and go;
# without it every libvlc instance scans all its plugins, which makes each media open slow.
packages=(
  build-essential cmake ninja-build pkg-config ccache
  libwxgtk3.2-dev libgtk-3-dev libx11-dev
  libvlc-dev libvlc-bin vlc-plugin-base vlc-plugin-video-output ffmpeg
  libboost-regex-dev libboost-iostreams-dev libpoco-dev libjansson-dev
  libcrypto++-dev libhidapi-dev libsecret-1-dev libexpat1-dev
  xvfb xauth openbox metacity xfwm4 dbus x11-utils xdotool
  googletest libgtest-dev libgmock-dev libbenchmark-dev espeak-ng sox
  clang libclang-rt-14-dev fonts-urw-base35 python3
  libreoffice-writer-nogui unrtf fonts-tibetan-machine fonts-dejavu-core locales
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  SUDO=""
  [[ $(id -u) -eq 0 ]] || SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The notices show the system's error texts in the interface's language, taken from an
# installed locale of it; the tests read them under German.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  SUDO=""
  [[ $(id -u) -eq 0 ]] || SUDO="sudo"
  $SUDO localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi
