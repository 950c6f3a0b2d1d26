#!/usr/bin/env bash
# Sets up a fresh Debian machine as needed and runs every test: once in a
# normal build, once in a converter-only build and once under AddressSanitizer
# and UndefinedBehaviorSanitizer; builds the programs alone as a plain build
# without GoogleTest does, and the cores for WebAssembly; fuzzes.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test
# Only system/ and platform/ know which operating system they are built for;
# tonekit names only the layers a front end may.
scripts/check-seams.sh
scripts/check-layers.sh
# Every C++ source in the style of .clang-format.
scripts/format.sh --check

jobs=$(nproc)
scripts/build.sh build -DTONE_BENCHMARKS=ON
# The GUI tests drive real programs on a real X server (label gui), the
# Windows ones programs under Wine (label windows), on a machine that the
# other tests load: one of them that fails is run once more, and fails the
# run only if it fails again. Any other test fails the run the first time:
# a test that passes only sometimes is a fault to find.
flaky='^(gui|windows)$'
retry="--repeat until-pass:2"
(cd build && ctest --no-tests=error --output-on-failure -j"$jobs" --timeout 300 -LE "$flaky")
(cd build && ctest --no-tests=error --output-on-failure -j"$jobs" --timeout 300 -L "$flaky" $retry)

# (The web page's suites, label web, are among them: each builds the page
# first, scripts/build-web.sh, and drives it in Chromium against this
# build's tonekit. The sanitizer build below leaves them out: the page does
# not change with it.)

# The programs alone, as a newcomer's plain build makes them where GoogleTest
# is not installed.
cmake -S . -B build-programs -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON >/dev/null
cmake --build build-programs -j"$jobs" >/dev/null

# A converter-only build, without FLTK and without FluidSynth: tonekit
# converts as before and says that playback was not built.
scripts/build.sh build-noplay -DTONE_PLAYBACK=OFF -DTONE_DESKTOP=OFF -DTONE_BENCHMARKS=OFF
(cd build-noplay && ctest --output-on-failure -j"$jobs" --timeout 300 -R '^Tonekit')

# The cores built for WebAssembly (wasm32-wasi), with the probe that links
# them.
scripts/build-wasm.sh build-wasm

# The Windows programs, cross-built and tested under Wine.
scripts/test-windows.sh build

scripts/build.sh build-sanitize -DTONE_SANITIZE=ON -DTONE_BENCHMARKS=OFF
(cd build-sanitize && export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 &&
  ctest --no-tests=error --output-on-failure -j"$jobs" --timeout 600 -LE "^slow$|^web$|$flaky" &&
  ctest --no-tests=error --output-on-failure -j"$jobs" --timeout 600 -L "$flaky" -LE '^slow$' $retry)

# A short fuzzing run of each fuzz target on top of its seed corpus, a minute
# each and all three at once (clang with libFuzzer, in build-fuzz).
scripts/fuzz.sh 60
