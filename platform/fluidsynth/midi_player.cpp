#include "platform/fluidsynth/midi_player.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <future>
#include <optional>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "common/system_reason.h"
#include "output/file_output.h"
#include "platform/fluidsynth/fluidsynth_library.h"
#include "platform/fluidsynth/midi_file_info.h"
#include "platform/fluidsynth/quiet_logs.h"
#include "platform/fluidsynth/sound_font_search.h"
#include "platform/fluidsynth/wav_header.h"
#include "system/file_identity.h"

namespace tone {
namespace {

using Clock = std::chrono::steady_clock;

// How often a waiting command looks at the position and lets its caller run.
constexpr auto kPollInterval = std::chrono::milliseconds(10);
// After the last tick the voices still sounding get this long to fade.
constexpr double kRingSeconds = 0.5;
// A rendered file is stereo; the synthesizer renders this many frames at a
// time between two writes.
constexpr std::uint16_t kWavChannels = 2;
constexpr int kRenderBlockFrames = 4096;
// The programs write files of 32 KB at most; anything this large is not a tune.
constexpr std::streamoff kLargestMidiFile = 16 << 20;

// The real-time drivers tried in turn when none is named: PulseAudio first
// (PipeWire desktops serve it too), then ALSA straight to the hardware, then
// OSS. JACK's client library may try to start a server and talks on standard
// error, and SDL2's driver needs the program to start SDL's audio itself, so
// those two are used only when named.
constexpr std::array<std::string_view, 3> kFallbackDrivers = {"pulseaudio", "alsa", "oss"};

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
    if (info->trackCount > kMostTracks) return PlaybackError::TooManyTracks;
    file.info = std::move(*info);
    return PlaybackError::None;
}


std::vector<std::string> driverCandidates(const FluidSynthLibrary& fl, fluid_settings_t* settings,
                                          const std::string& named) {
    if (!named.empty()) return {named};
    std::vector<std::string> offered;
    fl.fluid_settings_foreach_option(settings, "audio.driver", &offered,
                                     [](void* data, const char*, const char* option) {
                                         static_cast<std::vector<std::string>*>(data)->emplace_back(option);
                                     });
    std::vector<std::string> candidates;
    for (std::string_view driver : kFallbackDrivers)
        if (std::find(offered.begin(), offered.end(), driver) != offered.end()) candidates.emplace_back(driver);
    return candidates;
}

using Report = std::function<void(double elapsedSeconds)>;

// One MIDI file player, deleted with its synthesizer's library.
class FilePlayer {
public:
    FilePlayer(const FluidSynthLibrary& fl, fluid_synth_t* synth) : fl_(fl), player_(fl.new_fluid_player(synth)) {}
    ~FilePlayer() {
        if (player_) fl_.delete_fluid_player(player_);
    }
    FilePlayer(const FilePlayer&) = delete;
    FilePlayer& operator=(const FilePlayer&) = delete;

    fluid_player_t* get() const { return player_; }

    bool playing(const MidiFileInfo& info) const {
        return fl_.fluid_player_get_current_tick(player_) < std::int64_t{info.totalTicks} &&
               fl_.fluid_player_get_status(player_) == FLUID_PLAYER_PLAYING;
    }
    // The synthesizer's thread may have moved past the last tick since
    // playing() looked: a position never lies beyond the tune's end.
    double position(const MidiFileInfo& info) const {
        const auto tick = static_cast<std::uint32_t>(std::max(0, fl_.fluid_player_get_current_tick(player_)));
        return info.secondsAt(std::min(tick, info.totalTicks));
    }

private:
    const FluidSynthLibrary& fl_;
    fluid_player_t* player_;
};

}  // namespace

// Declared in the order of creation; destroyed the other way round.
struct MidiPlayer::Engine {
    explicit Engine(const FluidSynthLibrary& library) : fl(library) {}
    ~Engine() {
        if (driver) fl.delete_fluid_audio_driver(driver);
        if (synth) fl.delete_fluid_synth(synth);
        if (settings) fl.delete_fluid_settings(settings);
    }
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    const FluidSynthLibrary& fl;
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    bool soundFontLoaded = false;
    fluid_audio_driver_t* driver = nullptr;
    // The WAV file being rendered, written only through the descriptor that
    // made it (a file without a name until it is complete, where the file
    // system allows); a file not committed goes with the engine.
    std::optional<OutputFile> wavFile;
};

namespace {

void putLe16(std::uint8_t* at, std::int16_t sample) {
    const auto bits = static_cast<std::uint16_t>(sample);
    at[0] = static_cast<std::uint8_t>(bits);
    at[1] = static_cast<std::uint8_t>(bits >> 8);
}

// The frames of a rendered file: the tune to its last tick and the ring,
// known before the first sample, so that the header can say it first.
std::uint64_t renderedFrames(const MidiFileInfo& info, double sampleRate) {
    return static_cast<std::uint64_t>(std::ceil((info.totalSeconds() + kRingSeconds) * sampleRate));
}

// Renders the playing file into the WAV file, block by block with no
// waiting between blocks, up to its last tick and then for the ring, or
// until `stopping`. The error of the write that failed, if one did.
std::optional<Error> renderToEnd(const MidiPlayer::Engine& engine, OutputFile& wavFile, const FilePlayer& player,
                                 const MidiFileInfo& info, const Report& report, const std::atomic<bool>& stopping) {
    const FluidSynthLibrary& fl = engine.fl;
    double sampleRate = 44100;
    fl.fluid_settings_getnum(engine.settings, "synth.sample-rate", &sampleRate);
    const std::uint64_t frames = renderedFrames(info, sampleRate);
    if (auto written = wavFile.append(wavHeader(frames, static_cast<std::uint32_t>(sampleRate), kWavChannels));
        !written)
        return written.error();
    std::vector<std::int16_t> samples(std::size_t{kRenderBlockFrames} * kWavChannels);
    std::vector<std::uint8_t> bytes(samples.size() * 2);
    Clock::time_point lastReport = Clock::now();
    for (std::uint64_t done = 0; done < frames && !stopping;) {
        const int block = static_cast<int>(std::min<std::uint64_t>(kRenderBlockFrames, frames - done));
        fl.fluid_synth_write_s16(engine.synth, block, samples.data(), 0, kWavChannels, samples.data(), 1, kWavChannels);
        const std::size_t count = std::size_t(block) * kWavChannels;
        for (std::size_t i = 0; i < count; ++i) putLe16(&bytes[2 * i], samples[i]);
        if (auto written = wavFile.append(std::span(bytes.data(), 2 * count)); !written) return written.error();
        done += static_cast<std::uint64_t>(block);
        if (Clock::now() - lastReport >= kPollInterval) {
            report(player.position(info));
            lastReport = Clock::now();
        }
    }
    return std::nullopt;
}

// Waits while the audio driver's thread renders the playing file, polling
// the position, up to its last tick and then for the ring, or until
// `stopping`.
void waitForEnd(const MidiPlayer::Engine& engine, const FilePlayer& player, const MidiFileInfo& info,
                const Report& report, const std::atomic<bool>& stopping) {
    while (player.playing(info) && !stopping) {
        report(player.position(info));
        std::this_thread::sleep_for(kPollInterval);
    }
    const auto ringEnd = Clock::now() + std::chrono::duration<double>(kRingSeconds);
    while (!stopping && Clock::now() < ringEnd && engine.fl.fluid_synth_get_active_voice_count(engine.synth) > 0) {
        report(info.totalSeconds());
        std::this_thread::sleep_for(kPollInterval);
    }
}

// Creates the settings and the synthesizer.
PlaybackError createSynth(MidiPlayer::Engine& engine, const PlaybackOptions& options) {
    const FluidSynthLibrary& fl = engine.fl;
    const bool toFile = options.audioDriver == "file";
    engine.settings = fl.new_fluid_settings();
    if (!engine.settings) return PlaybackError::SynthFailed;
    fluid_settings_t* settings = engine.settings;
    // Into a file, the player follows the samples the synthesizer renders, so
    // the renderer can run faster than real time. To an audio driver it
    // follows the wall clock in a timer thread of its own: a player that ran
    // on the driver's samples would hang on a driver that stopped taking
    // sound, and its timer could not be removed safely while the driver's
    // thread runs it.
    fl.fluid_settings_setstr(settings, "player.timing-source", toFile ? "sample" : "system");
    // The samples need not be pinned in memory (which a large SoundFont
    // cannot be without privileges).
    fl.fluid_settings_setint(settings, "synth.lock-memory", 0);
    engine.synth = fl.new_fluid_synth(settings);
    return engine.synth ? PlaybackError::None : PlaybackError::SynthFailed;
}

bool loadSoundFont(const MidiPlayer::Engine& engine, const PlaybackOptions& options) {
    // Only files that say they are SoundFonts are handed to the loader,
    // which complains on standard error about anything else.
    for (const std::string& candidate : soundFontCandidates(options)) {
        if (engine.fl.fluid_is_soundfont(candidate.c_str()) &&
            engine.fl.fluid_synth_sfload(engine.synth, candidate.c_str(), 1) != FLUID_FAILED)
            return true;
    }
    return false;
}

// Loads the library and makes what is missing of the engine: the settings,
// the synthesizer, its SoundFont. Runs on the preparing thread.
MidiPlayer::Prepared prepareEngine(std::shared_ptr<MidiPlayer::Engine> engine, const PlaybackOptions& options) {
    MidiPlayer::Prepared prepared;
    if (!engine) {
        std::string failure;
        const FluidSynthLibrary* fl = fluidSynth(&failure);
        if (!fl) {
            prepared.error = PlaybackError::NoLibrary;
            prepared.detail = std::move(failure);
            return prepared;
        }
        silenceSoundLibraryLogs(*fl);
        engine = std::make_shared<MidiPlayer::Engine>(*fl);
        if (PlaybackError error = createSynth(*engine, options); error != PlaybackError::None) {
            prepared.error = error;
            return prepared;  // a half-made engine is not kept
        }
    }
    if (!engine->soundFontLoaded) engine->soundFontLoaded = loadSoundFont(*engine, options);
    if (!engine->soundFontLoaded) prepared.error = PlaybackError::NoSoundFont;
    prepared.engine = std::move(engine);
    return prepared;
}

}  // namespace

MidiPlayer::MidiPlayer(PlaybackOptions options) : options_(std::move(options)) {}

// A preparation still at work keeps the engine it is making; its thread
// frees it when it ends.
MidiPlayer::~MidiPlayer() = default;

void MidiPlayer::prepare() {
    if (preparing_.valid() || (engine_ && engine_->soundFontLoaded)) return;
    std::promise<Prepared> promise;
    preparing_ = promise.get_future();
    // The thread is not joined: a program that ends while its SoundFont
    // still loads must not wait for it.
    std::thread([promise = std::move(promise), engine = std::move(engine_), options = options_]() mutable {
        promise.set_value(prepareEngine(std::move(engine), options));
    }).detach();
}

PlaybackError MidiPlayer::finishPreparing(const std::function<void()>& whileWaiting) {
    prepare();
    if (!preparing_.valid()) return PlaybackError::None;  // ready before
    // A large SoundFont takes a second to load; the caller's window keeps
    // answering meanwhile.
    while (preparing_.wait_for(kPollInterval) != std::future_status::ready)
        if (whileWaiting) whileWaiting();
    Prepared prepared = preparing_.get();
    engine_ = std::move(prepared.engine);
    return endWith(prepared.error, std::move(prepared.detail));
}

PlaybackError MidiPlayer::openOutput() {
    const FluidSynthLibrary& fl = engine_->fl;
    if (rendersToFile()) {
        if (engine_->wavFile) return PlaybackError::None;
        // Each play writes a WAV file of its own, which replaces the target
        // only when it is complete.
        auto wavFile = OutputFile::create(options_.renderedFile());
        if (!wavFile) return wavFailure(wavFile.error());
        engine_->wavFile = std::move(*wavFile);
        return PlaybackError::None;
    }
    if (engine_->driver) return PlaybackError::None;
    fluid_settings_t* settings = engine_->settings;
    // Without a sound device every driver refuses within milliseconds.
    for (const std::string& driver : driverCandidates(fl, settings, options_.audioDriver)) {
        fl.fluid_settings_setstr(settings, "audio.driver", driver.c_str());
        engine_->driver = fl.new_fluid_audio_driver(settings, engine_->synth);
        if (engine_->driver) return PlaybackError::None;
    }
    return endWith(PlaybackError::NoAudioOutput);
}

PlaybackError MidiPlayer::wavFailure(const Error& error) {
    const bool full = error.number == ENOSPC || error.number == EDQUOT;
    const PlaybackError failure = full                                  ? PlaybackError::DiskFull
                                  : error.step == RunStep::CreateOutput ? PlaybackError::WavNotCreated
                                                                        : PlaybackError::WavNotWritten;
    return endWith(failure, full ? std::string() : systemReason(error));
}

PlaybackError MidiPlayer::endWith(PlaybackError error, std::string detail) {
    failureCause_ = playbackErrorText(error);
    if (!detail.empty()) failureCause_ += " (" + detail + ")";
    return error;
}

PlaybackResult MidiPlayer::resultOf(PlaybackError error) const {
    if (error == PlaybackError::None) return {};
    return std::unexpected(PlaybackFailure{code(error), failureCause_});
}

PlaybackResult MidiPlayer::open(const std::string& path, const std::function<void()>& whileWaiting) {
    return resultOf(openFile(path, whileWaiting));
}

PlaybackResult MidiPlayer::play(const std::string& path, const PlaybackProgress& progress) {
    stopping_ = false;
    return resultOf(playFile(path, progress));
}

PlaybackError MidiPlayer::openFile(const std::string& path, const std::function<void()>& whileWaiting) {
    openPath_.clear();
    LoadedFile file;
    if (PlaybackError error = loadMidiFile(path, file); error != PlaybackError::None) return endWith(error);
    // Writing the WAV file must not replace the MIDI file, under any of its names.
    if (rendersToFile() && sameFile(options_.renderedFile(), path)) return endWith(PlaybackError::WavIsMidiFile);
    if (PlaybackError error = finishPreparing(whileWaiting); error != PlaybackError::None) return error;
    if (PlaybackError error = openOutput(); error != PlaybackError::None) return error;
    openPath_ = path;
    return endWith(PlaybackError::None);
}

PlaybackError MidiPlayer::playFile(const std::string& path, const PlaybackProgress& progress) {
    std::optional<LoadedFile> file{std::in_place};
    if (PlaybackError error = loadMidiFile(path, *file); error != PlaybackError::None) return endWith(error);
    const MidiFileInfo& info = file->info;
    const double totalSeconds = info.totalSeconds();
    const Report report = [&](double elapsed) {
        if (progress) progress(elapsed, totalSeconds);
    };

    // A play after a failed open, or of another file, opens it first; the
    // WAV file is also made anew for every play (see below).
    const bool outputOpen = engine_ && (rendersToFile() ? engine_->wavFile.has_value() : engine_->driver != nullptr);
    if (path != openPath_ || !outputOpen) {
        if (PlaybackError error = openFile(path, [&] { report(0); }); error != PlaybackError::None) return error;
    }

    const FluidSynthLibrary& fl = engine_->fl;
    fl.fluid_synth_system_reset(engine_->synth);
    FilePlayer player(fl, engine_->synth);
    if (!player.get()) return endWith(PlaybackError::SynthFailed);
    if (fl.fluid_player_add_mem(player.get(), file->bytes.data(), file->bytes.size()) != FLUID_OK)
        return endWith(PlaybackError::NotMidiFile);
    if (fl.fluid_player_play(player.get()) != FLUID_OK) return endWith(PlaybackError::SynthFailed);

    report(0);
    if (rendersToFile()) {
        // A cut or stopped file goes with this object: a stopped tune is not
        // the whole tune.
        OutputFile wavFile = std::move(*std::exchange(engine_->wavFile, std::nullopt));
        if (const std::optional<Error> failed = renderToEnd(*engine_, wavFile, player, info, report, stopping_))
            return wavFailure(*failed);
        if (!stopping_) {
            if (auto committed = wavFile.commitAsWritten(); !committed) return wavFailure(committed.error());
        }
    } else {
        waitForEnd(*engine_, player, info, report, stopping_);
        if (stopping_) {
            // Notes held when the player stopped would otherwise sound on.
            fl.fluid_player_stop(player.get());
            fl.fluid_synth_system_reset(engine_->synth);
        }
    }
    if (!stopping_) report(totalSeconds);
    return endWith(PlaybackError::None);
}

}  // namespace tone
