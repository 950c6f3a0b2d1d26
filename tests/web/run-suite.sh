#!/usr/bin/env bash
# Runs one suite of the page's tests: node --test SUITE, once the page is
# built from the sources as they are (one build at a time).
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
flock "$1/.build-lock" scripts/build-web.sh "$1" >/dev/null
exec node --test "$2"
