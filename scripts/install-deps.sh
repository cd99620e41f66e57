#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks to build, run and test Velloro.
# Everything comes from Debian's own packages; nothing is downloaded elsewhere.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang-format clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libcurl4-openssl-dev libgumbo-dev libcpp-httplib-dev
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-webengine-dev qt6-webchannel-dev
  libqt6opengl6-dev libgl-dev libmpv-dev
  libgl1-mesa-dri xvfb xauth xdotool xclip imagemagick ffmpeg librsvg2-bin curl fonts-wqy-microhei
  desktop-file-utils libglib2.0-bin shared-mime-info dbus playerctl
  openbox trayer x11-utils python3
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update
  $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
