#!/usr/bin/env bash
# Builds the Debian package in build-deb (the programs only, optimised, with
# Debian's hardening flags) and checks it with lintian when lintian is
# installed. The .deb is left in build-deb; install it with
# `apt install ./build-deb/tonewright_*.deb`.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=build-deb
flags=()
if command -v dpkg-buildflags >/dev/null; then
  export DEB_BUILD_MAINT_OPTIONS=hardening=+all
  flags=(-DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
         -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)")
fi
cmake -S . -B "$dir" -DBUILD_TESTING=OFF -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr "${flags[@]}" >/dev/null
cmake --build "$dir" -j"$(nproc)"
(cd "$dir" && cpack -G DEB)
if command -v lintian >/dev/null; then
  lintian "$dir"/tonewright_*.deb || true
fi
