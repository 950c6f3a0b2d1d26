#!/usr/bin/env bash
# Builds the Debian package in build-deb (the programs only, optimised) and
# checks it with lintian when lintian is installed. The .deb is left in
# build-deb; install it with `apt install ./build-deb/tonewright_*.deb`.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=build-deb
cmake -S . -B "$dir" -DBUILD_TESTING=OFF -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
cmake --build "$dir" -j"$(nproc)"
(cd "$dir" && cpack -G DEB)
if command -v lintian >/dev/null; then
  lintian --info "$dir"/tonewright_*.deb || true
fi
