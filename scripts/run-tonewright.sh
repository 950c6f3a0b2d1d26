#!/usr/bin/env bash
# Sets up a Debian machine with what building and running the programs needs,
# builds the three programs (no tests) and starts tonewright, passing on its
# arguments (a file to convert).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh run
# A first build makes the programs only; a folder that scripts/test.sh has
# set up keeps its settings, and only the programs are brought up to date.
if [ ! -f build/CMakeCache.txt ]; then
  cmake -S . -B build -DBUILD_TESTING=OFF >/dev/null
fi
cmake --build build -j"$(nproc)" --target tonewright toneback tonekit
exec build/apps/tonewright "$@"
