#!/usr/bin/env bash
# Sets up a fresh Debian machine as needed and runs every test: once in a
# normal build and once under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

jobs=$(nproc)
scripts/build.sh build
(cd build && ctest --output-on-failure -j"$jobs" --timeout 300)

scripts/build.sh build-sanitize -DTONE_SANITIZE=ON -DTONE_BENCHMARKS=OFF
(cd build-sanitize && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --output-on-failure -j"$jobs" --timeout 600)

# A short fuzzing run of each fuzz target on top of its seed corpus, a minute
# each and all three at once (clang with libFuzzer, in build-fuzz).
scripts/fuzz.sh 60
