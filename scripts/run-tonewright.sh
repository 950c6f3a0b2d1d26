#!/usr/bin/env bash
# Sets up a Debian machine as needed, builds, and starts tonewright.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh build
exec build/apps/tonewright
