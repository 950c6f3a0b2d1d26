#!/usr/bin/env bash
# The core suites alone (common/ snd/ mml/ smf/ convert/ report/, the ctest label
# `core`): they pass in well under a second. Built, if anything changed, in
# the folder given (default: build-cores, a converter-only build that needs
# neither FLTK nor FluidSynth; a fresh machine gets what it needs first).
# Further arguments go to ctest.
#
#   scripts/test-cores.sh [BUILD_FOLDER [CTEST_ARGUMENTS...]]
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build-cores}
shift || true
if [ ! -f "$dir/CMakeCache.txt" ]; then
  scripts/setup.sh core
  cmake -S . -B "$dir" -DTONE_WERROR=ON -DBUILD_TESTING=ON -DTONE_DESKTOP=OFF -DTONE_PLAYBACK=OFF >/dev/null
fi
cmake --build "$dir" -j"$(nproc)" --target core_tests >/dev/null
cd "$dir" && ctest -L core --no-tests=error --output-on-failure -j"$(nproc)" "$@"
