#!/usr/bin/env bash
# Configures and builds, for the tests, into the folder given (default:
# build): everything, warnings as errors. Further arguments go to CMake.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
shift || true
cmake -S . -B "$dir" -DTONE_WERROR=ON -DBUILD_TESTING=ON "$@" >/dev/null
cmake --build "$dir" -j"$(nproc)"
