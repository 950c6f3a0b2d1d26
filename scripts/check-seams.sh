#!/usr/bin/env bash
# The operating system is reached through one seam: only system/ (the
# contract and its posix/ and windows/ implementations) and platform/ (the
# desktop backends) may ask which system they are built for. Lists every
# other source file that does, and fails if there is one.
set -euo pipefail
cd "$(dirname "$0")/.."
found=$(git grep -nE '(#\s*if(n?def)?\b.*\b_WIN32\b)|defined\s*\(\s*_WIN32\s*\)' -- \
  '*.cpp' '*.h' '*.cpp.in' '*.h.in' ':!system/' ':!platform/' || true)
if [ -n "$found" ]; then
  echo "Outside system/ and platform/, these lines ask which system they are built for:" >&2
  echo "$found" >&2
  echo "Put the system's part behind a header of system/ (see system/CMakeLists.txt)." >&2
  exit 1
fi
