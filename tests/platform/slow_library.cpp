// A shared library that takes half a second to load and holds none of
// FluidSynth's functions: named as the playback library, it keeps a
// preparation busy for a known time, then makes it fail.

#include <chrono>
#include <thread>

namespace {

[[gnu::constructor]] void loadSlowly() { std::this_thread::sleep_for(std::chrono::milliseconds(500)); }

}  // namespace
