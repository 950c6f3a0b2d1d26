#!/usr/bin/env bash
# Formats the tracked C++ sources in the style of .clang-format, in place.
# With --check it changes nothing: it names each place that is not in the
# style and fails, as CI runs it.
#
#   scripts/format.sh [--check]
#
# The style is that of clang-format 14 (Debian 12's; scripts/setup.sh test
# installs it): another version breaks some lines elsewhere. CLANG_FORMAT
# names another program.
set -euo pipefail
cd "$(dirname "$0")/.."
clang_format=${CLANG_FORMAT:-clang-format-14}
case ${1:-} in
  "") mode=(-i) ;;
  --check) mode=(--dry-run -Werror) ;;
  *) echo "usage: scripts/format.sh [--check]" >&2; exit 2 ;;
esac
git ls-files -z '*.cpp' '*.h' | xargs -0 "$clang_format" "${mode[@]}"
