# The Windows build (cmake/mingw-w64-x86_64.cmake): the programs talk to
# Windows in UTF-16 and to the user's files in code page 932; no Windows
# header may define min and max as macros; the icon is a resource.
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)
enable_language(RC)
