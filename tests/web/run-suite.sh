#!/usr/bin/env bash
# Runs one suite of the page's tests: node --test SUITE, once the page is
# built from the sources as they are.
#   tests/web/run-suite.sh WASM_BUILD_FOLDER SUITE.test.mjs
set -euo pipefail
cd "$(dirname "$0")/../.."
for tool in node clang++-16 wasm-ld-16 wasm-opt "${TONE_CHROMIUM:-chromium}"; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is not installed (scripts/setup.sh test installs it)"
    exit 77
  fi
done
[ -d /usr/lib/wasm32-wasi ] || { echo "skipped: the wasm32 C++ library is not installed"; exit 77; }
mkdir -p "$1"
# The build rewrites web/dist: it waits for the suites that use it, and
# they for it (a shared lock while a suite runs, an exclusive one to build).
exec 9>"$1/.build-lock"
flock -x 9
scripts/build-web.sh "$1" >/dev/null
flock -s 9
node --test "$2"
