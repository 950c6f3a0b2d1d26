# Cross build for 64-bit Windows with Debian's mingw-w64 (the POSIX-threads
# flavour of GCC 12, which has std::expected). Used by scripts/build-windows.sh.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TONE_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TONE_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TONE_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${TONE_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${TONE_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Each program runs alone on a bare Windows: the C++ runtime, libgcc and
# winpthread are linked in.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Test programs run under Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
