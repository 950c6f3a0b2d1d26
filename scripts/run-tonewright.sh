#!/usr/bin/env bash
# Sets up a Debian machine as needed, builds, and starts tonewright.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh build
if [ -x build/apps/tonewright ]; then
  exec build/apps/tonewright
fi
echo "tonewright's window is not built yet; the conversion cores and their tests are (scripts/test.sh)."
