#!/usr/bin/env bash
# Builds the cores for WebAssembly (wasm32-wasi, cmake/wasm32-wasi.cmake)
# into the folder given (default: build-wasm), warnings as errors, with the
# probe that links them (tests/wasm/wasm_probe.cpp); runs the probe under
# Node's WASI when Node is there. Further arguments go to CMake.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build-wasm}
shift || true
cmake -S . -B "$dir" -DCMAKE_TOOLCHAIN_FILE=cmake/wasm32-wasi.cmake -DCMAKE_BUILD_TYPE=Release \
  -DTONE_CORES_ONLY=ON -DTONE_WERROR=ON "$@" >/dev/null
cmake --build "$dir" -j"$(nproc)"
if command -v node >/dev/null; then
  node --no-warnings scripts/run-wasi.mjs "$dir/tests/wasm/wasm_probe.wasm"
fi
