#include "platform/fluidsynth/quiet_logs.h"

#include <dlfcn.h>

#include <mutex>

namespace tone {
namespace {

// ALSA's error handler, as its header declares it. The ALSA library is in the
// process only as FluidSynth's own dependency, so it is looked up, not linked.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);
using AlsaSetErrorHandler = int (*)(AlsaErrorHandler);

void ignoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

void silenceAlsa() {
    void* alsa = ::dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
    if (!alsa) return;
    if (auto setHandler = reinterpret_cast<AlsaSetErrorHandler>(::dlsym(alsa, "snd_lib_error_set_handler")))
        setHandler(ignoreAlsaMessage);
    ::dlclose(alsa);  // only the reference that NOLOAD took
}

}  // namespace

void silenceSoundLibraryLogs(const FluidSynthLibrary& fluid) {
    static std::once_flag once;
    std::call_once(once, [&fluid] {
        for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level)
            fluid.fluid_set_log_function(level, nullptr, nullptr);
        silenceAlsa();
    });
}

}  // namespace tone
