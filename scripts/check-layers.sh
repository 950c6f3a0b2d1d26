#!/usr/bin/env bash
# The layers that the build's include fences cannot see: a library sees every
# header of what it links, through and through, so the rules of which layer
# may name which are checked here, from the sources.
#   - tonekit is a front end: it names the shell, the tune run (report/),
#     the shared vocabulary (common/) and the desktop's interfaces
#     (platform/*.h), the language server (lsp/) and the operating system's
#     contract (system/*.h), never
#     a format library, a conversion, a backend or one system's own code.
set -euo pipefail
cd "$(dirname "$0")/.."
status=0

front_end=':#include "(tonekit|shell|lsp|report|common|platform|system)/[a-z0-9_]+\.h"$'
while IFS= read -r line; do
  echo "check-layers: tonekit reaches past its layers: $line" >&2
  status=1
done < <(git grep -n -E '^#include "' -- 'tonekit/*.cpp' 'tonekit/*.h' | grep -v -E "$front_end" || true)

exit $status
