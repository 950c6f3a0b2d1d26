#include "platform/fluidsynth/midi_player.h"

#include <fluidsynth.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <array>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <future>
#include <optional>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "output/named_output.h"
#include "platform/fluidsynth/midi_file_info.h"
#include "platform/fluidsynth/quiet_logs.h"
#include "platform/fluidsynth/sound_font_search.h"

namespace tone {
namespace {

using Clock = std::chrono::steady_clock;

// How often a waiting command looks at the position and lets its caller run.
constexpr auto kPollInterval = std::chrono::milliseconds(10);
// After the last tick the voices still sounding get this long to fade.
constexpr double kRingSeconds = 0.5;
// The programs write files of 32 KB at most; anything this large is not a tune.
constexpr std::streamoff kLargestMidiFile = 16 << 20;

// The real-time drivers tried in turn when none is named: PulseAudio first
// (PipeWire desktops serve it too), then ALSA straight to the hardware, then
// OSS. JACK's client library may try to start a server and talks on standard
// error, and SDL2's driver needs the program to start SDL's audio itself, so
// those two are used only when named.
constexpr std::array<std::string_view, 3> kFallbackDrivers = {"pulseaudio", "alsa", "oss"};

template <class T, void (*Delete)(T*)>
struct Deleter {
    void operator()(T* handle) const { Delete(handle); }
};
template <class T, void (*Delete)(T*)>
using Handle = std::unique_ptr<T, Deleter<T, Delete>>;

using PlayerHandle = Handle<fluid_player_t, delete_fluid_player>;

struct LoadedFile {
    std::vector<std::uint8_t> bytes;
    MidiFileInfo info;
};

PlaybackError loadMidiFile(const std::string& path, LoadedFile& file) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return PlaybackError::NotMidiFile;
    std::streamoff size = in.tellg();
    if (size < 0 || size > kLargestMidiFile) return PlaybackError::NotMidiFile;
    file.bytes.resize(static_cast<std::size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(file.bytes.data()), size)) return PlaybackError::NotMidiFile;
    std::optional<MidiFileInfo> info = inspectMidiFile(file.bytes);
    if (!info) return PlaybackError::NotMidiFile;
    if (!(info->totalSeconds() <= kLongestTuneSeconds)) return PlaybackError::TooLong;
    file.info = std::move(*info);
    return PlaybackError::None;
}

// Whether writing `output` would replace the file at `path`: the same name,
// or another name of the same file.
bool isSameFile(const std::string& output, const std::string& path) {
    if (output == path) return true;
    struct stat a {}, b {};
    return ::stat(output.c_str(), &a) == 0 && ::stat(path.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}


std::vector<std::string> driverCandidates(fluid_settings_t* settings, const std::string& named) {
    if (!named.empty()) return {named};
    std::vector<std::string> offered;
    fluid_settings_foreach_option(settings, "audio.driver", &offered, [](void* data, const char*, const char* option) {
        static_cast<std::vector<std::string>*>(data)->emplace_back(option);
    });
    std::vector<std::string> candidates;
    for (std::string_view driver : kFallbackDrivers)
        if (std::find(offered.begin(), offered.end(), driver) != offered.end()) candidates.emplace_back(driver);
    return candidates;
}

using Report = std::function<void(double elapsedSeconds)>;

bool playing(fluid_player_t* player, const MidiFileInfo& info) {
    return fluid_player_get_current_tick(player) < std::int64_t{info.totalTicks} &&
           fluid_player_get_status(player) == FLUID_PLAYER_PLAYING;
}

double position(fluid_player_t* player, const MidiFileInfo& info) {
    return info.secondsAt(static_cast<std::uint32_t>(std::max(0, fluid_player_get_current_tick(player))));
}

// Renders the playing file into the file renderer, block by block with no
// waiting between blocks, up to its last tick and then for the ring. False
// when a block could not be written, with errno telling why.
bool renderToEnd(fluid_player_t* player, fluid_synth_t* synth, fluid_settings_t* settings,
                 fluid_file_renderer_t* renderer, const MidiFileInfo& info, const Report& report) {
    int blockFrames = 64;
    double sampleRate = 44100;
    fluid_settings_getint(settings, "audio.period-size", &blockFrames);
    fluid_settings_getnum(settings, "synth.sample-rate", &sampleRate);
    Clock::time_point lastReport = Clock::now();
    errno = 0;
    while (playing(player, info)) {
        if (fluid_file_renderer_process_block(renderer) != FLUID_OK) return false;
        if (Clock::now() - lastReport >= kPollInterval) {
            report(position(player, info));
            lastReport = Clock::now();
        }
    }
    for (double rung = 0; rung < kRingSeconds && fluid_synth_get_active_voice_count(synth) > 0;
         rung += blockFrames / sampleRate) {
        if (fluid_file_renderer_process_block(renderer) != FLUID_OK) return false;
    }
    return true;
}

// Waits while the audio driver's thread renders the playing file, polling
// the position, up to its last tick and then for the ring.
void waitForEnd(fluid_player_t* player, fluid_synth_t* synth, const MidiFileInfo& info, const Report& report) {
    while (playing(player, info)) {
        report(position(player, info));
        std::this_thread::sleep_for(kPollInterval);
    }
    const auto ringEnd = Clock::now() + std::chrono::duration<double>(kRingSeconds);
    while (Clock::now() < ringEnd && fluid_synth_get_active_voice_count(synth) > 0) {
        report(info.totalSeconds());
        std::this_thread::sleep_for(kPollInterval);
    }
}

}  // namespace

struct MidiPlayer::Engine {
    // Declared in the order of creation; destroyed the other way round.
    Handle<fluid_settings_t, delete_fluid_settings> settings;
    Handle<fluid_synth_t, delete_fluid_synth> synth;
    bool soundFontLoaded = false;
    Handle<fluid_audio_driver_t, delete_fluid_audio_driver> driver;
    // The WAV file that the renderer writes, under its temporary name.
    std::optional<NamedOutput> wavFile;
    Handle<fluid_file_renderer_t, delete_fluid_file_renderer> renderer;
};

MidiPlayer::MidiPlayer(PlaybackOptions options) : options_(std::move(options)) { silenceSoundLibraryLogs(); }

MidiPlayer::~MidiPlayer() = default;

PlaybackError MidiPlayer::createEngine() {
    if (engine_) return PlaybackError::None;
    auto engine = std::make_unique<Engine>();
    engine->settings.reset(new_fluid_settings());
    if (!engine->settings) return PlaybackError::SynthFailed;
    fluid_settings_t* settings = engine->settings.get();
    // Into a file, the player follows the samples the synthesizer renders, so
    // the renderer can run faster than real time. To an audio driver it
    // follows the wall clock in a timer thread of its own: a player that ran
    // on the driver's samples would hang on a driver that stopped taking
    // sound, and its timer could not be removed safely while the driver's
    // thread runs it.
    fluid_settings_setstr(settings, "player.timing-source", rendersToFile() ? "sample" : "system");
    // The samples need not be pinned in memory (which a large SoundFont
    // cannot be without privileges).
    fluid_settings_setint(settings, "synth.lock-memory", 0);
    if (rendersToFile()) fluid_settings_setstr(settings, "audio.file.type", "wav");
    engine->synth.reset(new_fluid_synth(settings));
    if (!engine->synth) return PlaybackError::SynthFailed;
    engine_ = std::move(engine);
    return PlaybackError::None;
}

PlaybackError MidiPlayer::loadSoundFont(const std::function<void()>& whileWaiting) {
    if (engine_->soundFontLoaded) return PlaybackError::None;
    // A large SoundFont takes a second to load; the caller's window keeps
    // answering meanwhile.
    fluid_synth_t* synth = engine_->synth.get();
    std::future<bool> loading =
        std::async(std::launch::async, [synth, candidates = soundFontCandidates(options_)] {
            // Only files that say they are SoundFonts are handed to the loader,
            // which complains on standard error about anything else.
            for (const std::string& candidate : candidates) {
                if (fluid_is_soundfont(candidate.c_str()) &&
                    fluid_synth_sfload(synth, candidate.c_str(), 1) != FLUID_FAILED)
                    return true;
            }
            return false;
        });
    while (loading.wait_for(kPollInterval) != std::future_status::ready)
        if (whileWaiting) whileWaiting();
    engine_->soundFontLoaded = loading.get();
    return engine_->soundFontLoaded ? PlaybackError::None : PlaybackError::NoSoundFont;
}

PlaybackError MidiPlayer::openOutput() {
    if (rendersToFile()) {
        if (engine_->renderer) return PlaybackError::None;
        // Each play writes a WAV file of its own, which replaces the target
        // only when it is complete.
        auto wavFile = NamedOutput::create(options_.renderedFile());
        if (!wavFile) return PlaybackError::NoAudioOutput;
        fluid_settings_setstr(engine_->settings.get(), "audio.file.name", wavFile->temporaryPath().c_str());
        engine_->renderer.reset(new_fluid_file_renderer(engine_->synth.get()));
        if (!engine_->renderer) return PlaybackError::NoAudioOutput;
        engine_->wavFile = std::move(*wavFile);
        return PlaybackError::None;
    }
    if (engine_->driver) return PlaybackError::None;
    fluid_settings_t* settings = engine_->settings.get();
    // Without a sound device every driver refuses within milliseconds.
    for (const std::string& driver : driverCandidates(settings, options_.audioDriver)) {
        fluid_settings_setstr(settings, "audio.driver", driver.c_str());
        engine_->driver.reset(new_fluid_audio_driver(settings, engine_->synth.get()));
        if (engine_->driver) return PlaybackError::None;
    }
    return PlaybackError::NoAudioOutput;
}

PlaybackError MidiPlayer::open(const std::string& path, const std::function<void()>& whileWaiting) {
    openPath_.clear();
    LoadedFile file;
    if (PlaybackError error = loadMidiFile(path, file); error != PlaybackError::None) return error;
    if (rendersToFile() && isSameFile(options_.renderedFile(), path)) return PlaybackError::WavIsMidiFile;
    if (PlaybackError error = createEngine(); error != PlaybackError::None) return error;
    if (PlaybackError error = loadSoundFont(whileWaiting); error != PlaybackError::None) return error;
    if (PlaybackError error = openOutput(); error != PlaybackError::None) return error;
    openPath_ = path;
    return PlaybackError::None;
}

PlaybackError MidiPlayer::play(const std::string& path, const PlaybackProgress& progress) {
    std::optional<LoadedFile> file{std::in_place};
    if (PlaybackError error = loadMidiFile(path, *file); error != PlaybackError::None) return error;
    const MidiFileInfo& info = file->info;
    const double totalSeconds = info.totalSeconds();
    const Report report = [&](double elapsed) {
        if (progress) progress(elapsed, totalSeconds);
    };

    // A play after a failed open, or of another file, opens it first; the
    // file renderer is also opened anew for every play (see below).
    bool outputOpen = rendersToFile() ? engine_ && engine_->renderer : engine_ && engine_->driver;
    if (path != openPath_ || !outputOpen) {
        if (PlaybackError error = open(path, [&] { report(0); }); error != PlaybackError::None) return error;
    }

    fluid_synth_t* synth = engine_->synth.get();
    fluid_synth_system_reset(synth);
    PlayerHandle player(new_fluid_player(synth));
    if (!player) return PlaybackError::SynthFailed;
    if (fluid_player_add_mem(player.get(), file->bytes.data(), file->bytes.size()) != FLUID_OK)
        return PlaybackError::NotMidiFile;
    if (fluid_player_play(player.get()) != FLUID_OK) return PlaybackError::SynthFailed;

    report(0);
    if (rendersToFile()) {
        const bool written =
            renderToEnd(player.get(), synth, engine_->settings.get(), engine_->renderer.get(), info, report);
        const int writeError = errno;
        // The WAV file is complete only when its renderer is closed.
        engine_->renderer.reset();
        std::optional<NamedOutput> wavFile = std::exchange(engine_->wavFile, std::nullopt);
        if (!written) {
            // The cut file is removed with its temporary name.
            return writeError == ENOSPC || writeError == EDQUOT ? PlaybackError::DiskFull
                                                                : PlaybackError::WavNotWritten;
        }
        if (!wavFile || !wavFile->commit()) return PlaybackError::WavNotWritten;
    } else {
        waitForEnd(player.get(), synth, info, report);
    }
    report(totalSeconds);
    return PlaybackError::None;
}

}  // namespace tone
