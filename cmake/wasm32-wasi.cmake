# Build for WebAssembly (wasm32-wasi) with Debian's clang 16, its wasm-ld
# and the wasm32 builds of libc++ and of the WASI C library (packages
# clang-16 lld-16 libc++-16-dev-wasm32 libc++abi-16-dev-wasm32
# libclang-rt-16-dev-wasm32 wasi-libc). Debian's clang finds their headers
# and libraries by the target alone (/usr/include/wasm32-wasi,
# /usr/lib/wasm32-wasi). Used by scripts/build-wasm.sh, for the cores alone
# (TONE_CORES_ONLY).
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR wasm32)

set(CMAKE_C_COMPILER clang-16)
set(CMAKE_CXX_COMPILER clang++-16)
set(CMAKE_C_COMPILER_TARGET wasm32-wasi)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)

# No exceptions in WebAssembly; the stack below the data, so that running
# past its end traps instead of overwriting the program's globals. The
# stack is 64 KiB: a function whose frame takes more than 8 KiB of it is
# reported (an error with TONE_WERROR), big buffers belong on the heap.
set(CMAKE_CXX_FLAGS_INIT "-fno-exceptions -Wframe-larger-than=8192")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-Wl,--stack-first")

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
