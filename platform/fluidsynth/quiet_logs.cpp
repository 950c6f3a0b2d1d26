#include "platform/fluidsynth/quiet_logs.h"

#include <alsa/asoundlib.h>
#include <fluidsynth.h>

#include <mutex>

namespace tone {
namespace {

void ignoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void silenceSoundLibraryLogs() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level)
            fluid_set_log_function(level, nullptr, nullptr);
        snd_lib_error_set_handler(ignoreAlsaMessage);
    });
}

}  // namespace tone
