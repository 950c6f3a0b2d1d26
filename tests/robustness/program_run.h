#pragma once
// One run of a desktop program on a source in a scratch folder, through the
// recording platform, with earlier outputs of the same names in place.

#include <cerrno>
#include <string>
#include <string_view>

#include "common/error.h"
#include "output/file_output.h"
#include "common/texts.h"
#include "shell/conversion_driver.h"
#include "shell/error_report.h"
#include "tests/support/temp_folder.h"
#include "robustness_tune.h"
#include "tests/support/recording_platform.h"

namespace tone::test {

using fake::Bytes;
using fake::bytesOf;

struct Program {
    const char* name;
    int (*run)(Platform&, FileSystem&);
    const char* source;       // file names in the scratch folder
    const char* firstOutput;  // the SND file, or the MML file
    const char* midi;
    const Bytes* sourceBytes;
};

inline const Program kTonewright{"tonewright", runTonewright, "song.mml", "song.snd", "song.mid", &kTuneMml};
inline const Program kToneback{"toneback", runToneback, "tune.snd", "tune.mml", "tune.mid", &kTuneSnd};

inline const Bytes kEarlierFirst = bytesOf("an earlier first output");
inline const Bytes kEarlierMidi = bytesOf("an earlier MIDI file");

// The folder with the source and earlier outputs.
inline void prepare(const fake::TempFolder& folder, const Program& program) {
    folder.write(program.source, *program.sourceBytes);
    folder.write(program.firstOutput, kEarlierFirst);
    folder.write(program.midi, kEarlierMidi);
}

struct RunResult {
    int exitStatus = 0;
    std::vector<std::string> calls;
};

inline RunResult runProgram(const fake::TempFolder& folder, const Program& program, FileSystem& fileSystem) {
    fake::RecordingPlatform recording(fake::Script{folder.path(program.source), {Answer::No}, {}});
    Platform platform = recording.platform();
    const int status = program.run(platform, fileSystem);
    return {status, recording.calls()};
}

// The box of a run-time failure of `step` on `path`.
inline std::string runtimeBox(RunStep step, int errnoValue, const std::string& path) {
    return fake::box(texts::kRuntimeCaption, reportBoxText(Error::system(step, errnoValue, path)), Buttons::Ok,
                     Icon::Stop);
}

inline bool offeredPlayback(const RunResult& run) {
    for (const std::string& call : run.calls)
        if (call.find(texts::kOfferPlayback) != std::string::npos) return true;
    return false;
}

inline bool filledTheBar(const RunResult& run) {
    for (const std::string& call : run.calls)
        if (call == fake::fill(300.0f)) return true;
    return false;
}

inline bool contains(const RunResult& run, const std::string& call) {
    for (const std::string& made : run.calls)
        if (made == call) return true;
    return false;
}

}  // namespace tone::test
