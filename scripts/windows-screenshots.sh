#!/usr/bin/env bash
# Makes the README's Windows screenshots (docs/windows-*.png): each desktop
# program under Wine, in Japanese, on a display of its own, at the moment it
# offers to play the tune it has just converted. Needs the Windows build
# (scripts/build-windows.sh), Xvfb, xdotool and ImageMagick.
# Usage: scripts/windows-screenshots.sh [WINDOWS_BUILD]
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build-windows}")
docs=$PWD/docs
examples=$PWD/examples

scratch=$(mktemp -d)
mkdir -p "$scratch/locale" "$scratch/work"
localedef -i ja_JP -f UTF-8 "$scratch/locale/ja_JP.UTF-8"
export LOCPATH=$scratch/locale LANG=ja_JP.UTF-8
export WINEPREFIX=$scratch/prefix WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
read -r -u "$displayfd" number
export DISPLAY=:$number
cleanup() {
  wineserver -k 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT
wineboot -i >/dev/null 2>&1
wineserver -w

# Waits for a window of the program with this title; prints its id.
window_titled() {
  local title=$1 id
  for _ in $(seq 100); do
    for id in $(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null); do
      echo "$id"
      return 0
    done
    sleep 0.1
  done
  return 1
}

shoot() {
  local program=$1 source=$2 dialog_title=$3 picture=$4
  cp "$examples/$source" "$scratch/work/"
  # In a Wine desktop of the screen's size, which draws the title bars.
  (cd "$scratch/work" && exec wine explorer /desktop=tone,1024x768 "$build/apps/$program" >/dev/null 2>&1) &
  local run=$!
  local dialog
  dialog=$(window_titled "$dialog_title")
  xdotool windowfocus --sync "$dialog" type --delay 8 "$source"
  xdotool windowfocus --sync "$dialog" key Return
  local box
  box=$(window_titled "終了の確認")
  sleep 0.5
  # The main window at (72, 143) and the box below it.
  import -window root -crop 680x320+30+135 +repage "$docs/$picture"
  xdotool windowfocus --sync "$box" key n
  wait "$run" || true
  wineserver -w
  rm -f "$scratch/work"/*
}

shoot tonewright.exe scale.mml "ＭＭＬファイルの選択" windows-tonewright.png
shoot toneback.exe ode_to_joy.snd "ＳＮＤファイルの選択" windows-toneback.png
echo "docs/windows-tonewright.png, docs/windows-toneback.png"
