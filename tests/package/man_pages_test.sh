#!/usr/bin/env bash
# Checks the manual pages against the sources: each is dated in full
# (.TH's date as YYYY-MM-DD), and each lists under ENVIRONMENT every
# variable that the programs read, as all three play through the same
# player. The variables are the names that the sources pass to getenv or
# quote whole as TONE_... (the player reads its settings through a helper).
#
#   man_pages_test.sh SOURCE_FOLDER
set -euo pipefail
source=$1
status=0
fail() { echo "$*"; status=1; }

# Every folder of the programs' code; the Windows twins are left out, as
# the pages describe the programs of Linux.
folders=()
for folder in common snd mml smf convert output report shell platform system tonekit apps; do
  [ -d "$source/$folder" ] && folders+=("$folder")
done
names=$(cd "$source" && grep -rhoE 'getenv\("[A-Za-z_]+"\)|"TONE_[A-Z_]+"' --include='*.cpp' --include='*.h' \
          --exclude='*_win32.cpp' --exclude-dir=windows --exclude-dir=win32 "${folders[@]}" |
        grep -oE '[A-Za-z_]+"' | tr -d '"' | sort -u)
[ -n "$names" ] || fail "no environment variable found in the sources"

for page in "$source"/man/*.1; do
  name=$(basename "$page")
  date=$(sed -n '1s/^\.TH [^ ]* [0-9]* "\([^"]*\)".*/\1/p' "$page")
  [[ $date =~ ^[0-9]{4}-[0-9]{2}-[0-9]{2}$ ]] || fail "$name is dated '$date', not YYYY-MM-DD"
  environment=$(sed -n '/^\.SH ENVIRONMENT/,/^\.SH /p' "$page")
  for variable in $names; do
    grep -qx "\.B $variable" <<<"$environment" || fail "$name does not describe $variable under ENVIRONMENT"
  done
done
exit $status
