#include "platform/fluidsynth/fluidsynth_library.h"

#include <dlfcn.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <type_traits>
#include <vector>

namespace tone {
namespace {

// The library the programs were built against first, then the names other
// releases of FluidSynth 2 have had.
constexpr std::array<const char*, 3> kLibraryNames = {TONE_FLUIDSYNTH_SONAME, "libfluidsynth.so.3",
                                                      "libfluidsynth.so.2"};

// TONE_FLUIDSYNTH_LIBRARY names the one library to load instead (a FluidSynth
// built elsewhere); otherwise the names above, in turn.
std::vector<std::string> libraryNames() {
    const char* named = std::getenv("TONE_FLUIDSYNTH_LIBRARY");
    if (named && *named) return {named};
    return {kLibraryNames.begin(), kLibraryNames.end()};
}

// Never freed: a player preparing in the background may still use the
// table while the process ends.
FluidSynthLibrary* load(std::string& failure) {
    void* handle = nullptr;
    for (const std::string& name : libraryNames()) {
        handle = ::dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle) break;
        if (failure.empty()) failure = ::dlerror();
    }
    if (!handle) return nullptr;
    auto library = std::make_unique<FluidSynthLibrary>();
    bool complete = true;
    auto find = [&](auto& pointer, const char* name) {
        pointer = reinterpret_cast<std::remove_reference_t<decltype(pointer)>>(::dlsym(handle, name));
        if (!pointer && complete) {
            failure = std::string(name) + " is missing from FluidSynth";
            complete = false;
        }
    };
#define TONE_FLUIDSYNTH_FIND(name) find(library->name, #name);
    TONE_FLUIDSYNTH_FUNCTIONS(TONE_FLUIDSYNTH_FIND)
#undef TONE_FLUIDSYNTH_FIND
    // A library without every function is not used; it stays mapped, as
    // unloading libraries that start threads of their own is not safe.
    if (!complete) return nullptr;
    failure.clear();
    return library.release();
}

}  // namespace

const FluidSynthLibrary* fluidSynth(std::string* loadFailure) {
    static std::mutex mutex;
    static FluidSynthLibrary* loaded = nullptr;
    const std::lock_guard lock(mutex);
    std::string failure;
    if (!loaded) loaded = load(failure);
    if (!loaded && loadFailure) *loadFailure = failure;
    return loaded;
}

}  // namespace tone
