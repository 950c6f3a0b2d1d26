#!/usr/bin/env bash
# Installs, on a Debian machine, the packages of the groups named, unless they
# are there already. Needs root (or sudo).
#
#   scripts/setup.sh [run|test|core]...     (default: test)
#
# run:  what building the programs and running them needs;
# test: that and what the tests, benchmarks and fuzz targets need;
# core: what a converter-only build and its core suites need
#       (scripts/test-cores.sh).
set -euo pipefail

# Building the programs.
build=(
  build-essential cmake pkg-config
  libfltk1.3-dev libfontconfig-dev libx11-dev
  libfluidsynth-dev libasound2-dev libsdl2-dev
  nlohmann-json3-dev
)
# Running them: the GTK file chooser, the SoundFont, the window's font.
run=(
  libgtk2.0-0 timgm6mb-soundfont
  fonts-ipafont-gothic fontconfig
)
# A converter-only build (no desktop, no playback) and the core suites; the
# configure step also finds the JSON headers that tonekit lsp is built with.
core=(build-essential cmake libgtest-dev python3 nlohmann-json3-dev)
# The tests, the benchmarks, the fuzz targets and the tools they use.
test=(
  python3 fluid
  appstream desktop-file-utils lintian debootstrap
  shared-mime-info xdg-utils libglib2.0-bin libfile-mimeinfo-perl
  libgtest-dev googletest libbenchmark-dev
  xvfb xdotool x11-utils imagemagick openbox
  clang-16 libc++-16-dev libc++abi-16-dev libclang-rt-16-dev
  lld-16 libc++-16-dev-wasm32 libc++abi-16-dev-wasm32 libclang-rt-16-dev-wasm32 wasi-libc
  clang-format-14
  chromium binaryen
  abcmidi hyperfine
  g++-mingw-w64-x86-64-posix wine wine64 nsis locales
  vim neovim vim-ale emacs-nox elpa-eglot nodejs unzip
)

groups=("$@")
((${#groups[@]})) || groups=(test)
packages=()
for group in "${groups[@]}"; do
  case $group in
    run) packages+=("${build[@]}" "${run[@]}") ;;
    test) packages+=("${build[@]}" "${run[@]}" "${test[@]}") ;;
    core) packages+=("${core[@]}") ;;
    *) echo "setup.sh: unknown group '$group' (run, test or core)" >&2; exit 2 ;;
  esac
done

if ! command -v dpkg-query >/dev/null || ! command -v apt-get >/dev/null; then
  echo "setup.sh installs Debian packages and this system has no apt; install the packages README.md lists for your system, then go on." >&2
  exit 0
fi

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  # Several set-ups at once (parallel builds, a CI machine busy with
  # apt) wait for one another rather than fail on the lock.
  $sudo apt-get -o DPkg::Lock::Timeout=900 update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=900 install -y -qq "${missing[@]}"
fi

# npm for the web page's packages (web/package-lock.json): Debian's npm
# only where no npm came with Node.js (a Node.js from another source brings
# its own, which Debian's package would conflict with).
if [[ " ${groups[*]} " == *" test "* ]] && command -v node >/dev/null && ! command -v npm >/dev/null; then
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  DEBIAN_FRONTEND=noninteractive ${sudo:-} apt-get -o DPkg::Lock::Timeout=900 install -y -qq npm
fi
