#!/usr/bin/env bash
# Builds the Debian packages in the folder given (default: build-deb; the
# programs only, optimised, with Debian's hardening flags) and checks them
# with lintian when lintian is installed: tonekit, the command line alone,
# and tonewright, the desktop programs, which depends on it. Install them
# with `apt install ./build-deb/tonekit_*.deb ./build-deb/tonewright_*.deb`.
# The packages are dated by the last commit (or SOURCE_DATE_EPOCH where the
# environment sets it): two runs over the same sources give the same bytes.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build-deb}
mkdir -p "$dir"
flags=()
if command -v dpkg-buildflags >/dev/null; then
  export DEB_BUILD_MAINT_OPTIONS=hardening=+all
  # Debian's flags map the source folder's path out of the debugging
  # information (the build ID is its hash); the build folder's is mapped too,
  # so that any folder gives the same programs.
  flags=(-DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS) -ffile-prefix-map=$(cd "$dir" && pwd)=build"
         -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)")
fi
cmake -S . -B "$dir" -DBUILD_TESTING=OFF -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr "${flags[@]}" >/dev/null
cmake --build "$dir" -j"$(nproc)"
(cd "$dir" && cpack -G DEB)
if command -v lintian >/dev/null; then
  lintian "$dir"/tonekit_*.deb "$dir"/tonewright_*.deb || true
fi
