# The fuzzing build. g++ 12's library cannot be compiled by Debian's clang
# where it comes to std::expected, so everything in this build is compiled by
# clang 16 against its own C++ library, with AddressSanitizer and
# UndefinedBehaviorSanitizer on and libFuzzer's coverage hooks in every
# object. libFuzzer's runtime itself was built against g++'s library, which
# the fuzz targets therefore link as well (fuzz/CMakeLists.txt).
#
#   cmake -S . -B build-fuzz -DCMAKE_TOOLCHAIN_FILE=fuzz/toolchain.cmake \
#         -DTONE_FUZZ=ON -DTONE_DESKTOP=OFF -DTONE_BENCHMARKS=OFF
set(CMAKE_CXX_COMPILER clang++-16)
set(CMAKE_CXX_FLAGS_INIT
    "-stdlib=libc++ -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-stdlib=libc++ -fsanitize=address,undefined")
