#!/usr/bin/env bash
# Cross-builds the Windows programs with mingw-w64 into the folder given
# (default: build-windows): tonewright.exe, toneback.exe and tonekit.exe,
# each linked statically against the C++ runtime, the test suites that
# scripts/test-windows.sh runs under Wine, and the installer
# (<folder>/tonewright-<version>-setup.exe, with NSIS). Further arguments go
# to CMake.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build-windows}
shift || true
jobs=${TONE_JOBS:-$(nproc)}
cmake -S . -B "$dir" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release \
  -DTONE_WERROR=ON -DTONE_BENCHMARKS=OFF "$@" >/dev/null
cmake --build "$dir" -j"$jobs" --target tonekit
cmake --build "$dir" -j"$jobs"
