#!/usr/bin/env bash
# Builds tonewright's web page (web/): the WebAssembly modules of the tune run
# and of the import (web/module, with cmake/wasm32-wasi.cmake, for size),
# optimized by binaryen's wasm-opt, and the page around them, into web/dist:
#   web/dist/site/           a folder for a static host (index.html)
#   web/dist/tonewright.html one file that runs opened from the disk
# The npm packages (the synthesizer; puppeteer-core for the tests) come from
# web/package-lock.json through npm ci. The folder build carries Debian's
# TimGM6mb SoundFont when it is installed (timgm6mb-soundfont).
#   scripts/build-web.sh [WASM_BUILD_FOLDER]   (default: build-web)
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build-web}
toolchain=(-DCMAKE_TOOLCHAIN_FILE=cmake/wasm32-wasi.cmake)
[ -f "$dir/CMakeCache.txt" ] && toolchain=()  # CMake keeps it, and warns when it is given again
cmake -S . -B "$dir" "${toolchain[@]}" -DCMAKE_BUILD_TYPE=MinSizeRel \
  -DTONE_CORES_ONLY=ON -DTONE_WERROR=ON >/dev/null
cmake --build "$dir" -j"$(nproc)" --target tonewright_web tonewright_import_web >/dev/null

# npm ci again only when the lock file changed since the last install.
if [ ! -f web/node_modules/.package-lock.json ] || [ web/package-lock.json -nt web/node_modules/.package-lock.json ]; then
  (cd web && npm ci --no-audit --no-fund --loglevel=error)
fi

mkdir -p web/dist
for module in tonewright tonewright_import; do
  wasm-opt -Oz --enable-sign-ext "$dir/web/module/${module}_web.wasm" -o "$dir/$module.opt.wasm"
  wasm-opt --enable-sign-ext --strip-debug --strip-producers "$dir/$module.opt.wasm" -o "$dir/$module.wasm"
done
soundfont=/usr/share/sounds/sf2/TimGM6mb.sf2
[ -f "$soundfont" ] || soundfont=
node web/tools/assemble.mjs "$dir/tonewright.wasm" "$dir/tonewright_import.wasm" web/dist $soundfont
echo "web/dist/tonewright.html ($(wc -c <web/dist/tonewright.html) bytes), web/dist/site/ (module $(wc -c <"$dir/tonewright.wasm") bytes, $(gzip -9c "$dir/tonewright.wasm" | wc -c) gzipped; with the import $(wc -c <"$dir/tonewright_import.wasm") bytes)"
