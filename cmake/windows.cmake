# What the Windows build needs in place of the Linux packages: GoogleTest
# built from Debian's source package, and no FLTK or FluidSynth (the desktop
# and playback backends are platform/win32).
set(TONE_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's source, built for the target")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
add_subdirectory(${TONE_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
# The programs talk to Windows in UTF-16 and to the user's files in code page
# 932; no Windows header may define min and max as macros.
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)
# The programs' icon is a resource.
enable_language(RC)
