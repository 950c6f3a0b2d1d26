#!/usr/bin/env bash
# Installs, on a Debian machine, every package that building, running and
# testing the programs needs, unless it is there already. Needs root (or sudo).
set -euo pipefail

packages=(
  build-essential cmake pkg-config python3
  libgtest-dev googletest libbenchmark-dev
  libfltk1.3-dev fluid libgtk2.0-0
  libfluidsynth-dev libasound2-dev libsdl2-dev timgm6mb-soundfont
  fonts-ipafont-gothic fontconfig libfontconfig-dev libx11-dev
  xvfb xdotool x11-utils imagemagick
  clang-16 libc++-16-dev libc++abi-16-dev libclang-rt-16-dev
  g++-mingw-w64-x86-64-posix wine wine64 nsis locales
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi
