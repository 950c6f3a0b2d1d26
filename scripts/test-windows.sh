#!/usr/bin/env bash
# The Windows part of the test run: cross-builds the Windows programs and
# their test suites (scripts/build-windows.sh) and runs them under Wine, in a
# 64-bit Wine prefix made for this run and removed after it:
#   - the cores', the shell's and the Windows backend's GoogleTest suites,
#     one Wine process per suite;
#   - from the Linux build (by default ./build, as scripts/test.sh makes it),
#     its tests labelled windows: tonekit.exe against the Linux build's
#     tonekit, byte for byte; the desktop programs driven on their own X
#     display; the installer, silent, and its uninstaller.
# Usage: scripts/test-windows.sh [LINUX_BUILD] [WINDOWS_BUILD]
set -euo pipefail
cd "$(dirname "$0")/.."
linux_build=${1:-build}
windows_build=${2:-build-windows}

scripts/build-windows.sh "$windows_build"

scratch=$(mktemp -d)
# Wine takes its user locale from glibc's: a Japanese one, made into the
# scratch folder (the system's locales stay as they are), so that the
# programs' texts are drawn and the boxes' buttons labelled as on a Japanese
# Windows. The GUI tests start the programs with LANG=ja_JP.UTF-8.
mkdir -p "$scratch/locale"
localedef -i ja_JP -f UTF-8 "$scratch/locale/ja_JP.UTF-8"
export LOCPATH=$scratch/locale
# Wine links the user's Documents, Desktop and Music to the home folder: a
# home of the run's own, so that what the installer puts into Documents (and
# Wine's menu entries) never reach the real one.
mkdir -p "$scratch/home"
export HOME=$scratch/home
export WINEPREFIX=$scratch/prefix WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
cleanup() {
  wineserver -k 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT
LANG=ja_JP.UTF-8 wineboot -i >/dev/null 2>&1
# Wine shows every file whose name starts with a dot as hidden, whatever its
# attributes; the tests read the hidden attribute itself (the temporary
# files' .tone- names start with one).
wine reg add 'HKCU\Software\Wine' /v ShowDotFiles /d Y /f >/dev/null 2>&1
wineserver -w

# The suites are console programs that neither draw nor wait on a clock: one
# that fails, fails the run.
(cd "$windows_build" && ctest --no-tests=error --output-on-failure -j"$(nproc)" --timeout 300)

# The Linux build's tests of the Windows programs (label windows) drive them
# under Wine, the desktop programs on an X display, on a loaded machine: one
# that fails is run once more, and fails the run only if it fails again. One
# at a time, as they share the Wine prefix.
export TONE_WINDOWS_TONEKIT=$PWD/$windows_build/apps/tonekit.exe TONE_WINDOWS_BUILD=$PWD/$windows_build
(cd "$linux_build" && ctest --no-tests=error --output-on-failure --timeout 900 -L '^windows$' --repeat until-pass:2)
