#!/usr/bin/env bash
# A real editor, set up with the shipped support in editors/, drives
# tonekit lsp over a tune saved in CP932 with CR LF
# line ends, with a Japanese comment before a full-width letter: the error
# shows at its place, the quick fix makes the letter ASCII, the error goes,
# a hover explains a note, and the saved file is the tune in CP932 CR LF.
#   client_test.sh neovim|emacs|vim TONEKIT
set -euo pipefail
client=$1
tonekit=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The shipped editor support, from the source tree.
export TONEKIT=$tonekit TUNE=$work/tune.mml REPORT=$work/report HOME=$work EDITORS=$here/../../../editors
# "; テスト" in CP932, then "C D Ｅ F" with the full-width E (82 64).
printf '; \x83\x65\x83\x58\x83\x67\r\nT120 O2 L8\r\nC D \x82\x64 F\r\n' > "$TUNE"
printf '; \x83\x65\x83\x58\x83\x67\r\nT120 O2 L8\r\nC D E F\r\n' > "$work/expected.mml"

case $client in
  neovim) timeout 60 nvim --headless --clean -n -c "luafile $here/neovim.lua" >"$work/out" 2>&1 || true ;;
  emacs) timeout 60 emacs -Q --batch -l "$here/eglot.el" >"$work/out" 2>&1 || true ;;
  vim) timeout 60 vim -N -u NONE -i NONE -n -es -S "$here/ale.vim" >"$work/out" 2>&1 || true ;;
esac

# Columns in the editor's own count: Neovim and Vim count the UTF-8 bytes
# of the buffer (Ｅ is three), Emacs characters; each has mapped the
# server's columns into its own.
# The tune's figures: information on line 1 where the client shows it so,
# in the hover where it would count them as a warning (ALE); never a problem.
figures='stream 0: 14 of 2049 bytes (0%), stream 1: 14 of 2049 bytes (0%); plays 0:01.00 on the handheld, 0:01.00 in the MIDI file'
case $client in
  emacs) error='error 3:5-6 code 1' shown="figures 1 info tonekit [tune]: $figures" ;;
  neovim) error='error 3:5-8 code 1' shown="figures 1 info $figures" ;;
  vim) error='error 3:5-8 code 1' shown="" hovered="
figures hover $figures" ;;
esac
expected="fileformat dos cp932
$error
fix Replace 'Ｅ' with the ASCII 'E'
line C D E F
error gone${shown:+
$shown}
problems 0
hover **D**: note, MIDI note 62${hovered:-}
saved"
if [ "$(cat "$work/report" 2>/dev/null)" != "$expected" ]; then
  echo "the $client session went otherwise:"
  diff <(echo "$expected") "$work/report" || true
  echo "--- its output:"
  cat "$work/out"
  exit 1
fi
if ! cmp "$work/expected.mml" "$TUNE"; then
  echo "the saved tune is not the fixed tune in CP932 CR LF:"
  od -c "$TUNE" | head
  exit 1
fi
echo "$client: diagnostics, quick fix, hover and save as expected"
