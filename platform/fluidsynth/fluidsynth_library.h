#pragma once
// FluidSynth, loaded into the process the first time something is to be
// played, and never before: a conversion starts and ends without it (and
// without the sound servers, GLib and the dozens of libraries it pulls in).
// Every function the player calls goes through the table below; the header
// gives the types, nothing is linked.

#include <fluidsynth.h>

#include <string>

namespace tone {

// The functions of FluidSynth the player uses, by their own names.
#define TONE_FLUIDSYNTH_FUNCTIONS(X)      \
    X(new_fluid_settings)                 \
    X(delete_fluid_settings)              \
    X(fluid_settings_setstr)              \
    X(fluid_settings_setint)              \
    X(fluid_settings_getnum)              \
    X(fluid_settings_foreach_option)      \
    X(new_fluid_synth)                    \
    X(delete_fluid_synth)                 \
    X(fluid_synth_sfload)                 \
    X(fluid_synth_system_reset)           \
    X(fluid_synth_get_active_voice_count) \
    X(fluid_is_soundfont)                 \
    X(new_fluid_audio_driver)             \
    X(delete_fluid_audio_driver)          \
    X(fluid_synth_write_s16)              \
    X(new_fluid_player)                   \
    X(delete_fluid_player)                \
    X(fluid_player_add_mem)               \
    X(fluid_player_play)                  \
    X(fluid_player_stop)                  \
    X(fluid_player_get_current_tick)      \
    X(fluid_player_get_status)            \
    X(fluid_set_log_function)

struct FluidSynthLibrary {
#define TONE_FLUIDSYNTH_POINTER(name) decltype(&::name) name = nullptr;
    TONE_FLUIDSYNTH_FUNCTIONS(TONE_FLUIDSYNTH_POINTER)
#undef TONE_FLUIDSYNTH_POINTER
};

// The library with every function found, or nullptr when it could not be
// loaded; then `loadFailure` (if given) says why, in the loader's words.
// The first successful load stays for the life of the process; a failed one
// is tried again on the next call. Safe from any thread.
const FluidSynthLibrary* fluidSynth(std::string* loadFailure = nullptr);

}  // namespace tone
