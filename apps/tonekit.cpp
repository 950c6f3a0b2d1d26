// tonekit: the converters from the command line, for batches, build scripts
// and machines without a display. Each file goes through the same steps as in
// tonewright and toneback; errors are reported one line each on standard
// error, and the exit status is the worst of the batch.

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fluidsynth/midi_playback.h"
#include "platform/fluidsynth/playback_options.h"
#include "shell/batch_outputs.h"
#include "shell/conversion_steps.h"
#include "shell/diagnostic_line.h"
#include "shell/error_report.h"
#include "shell/exit_status.h"
#include "shell/output_paths.h"
#include "shell/rendered_file.h"
#include "shell/standard_output.h"

namespace {

using namespace tone;

constexpr std::string_view kUsage =
    "Usage: tonekit mml2snd [--play] FILE...\n"
    "       tonekit snd2mml [--play] FILE...\n"
    "       tonekit play FILE.mid\n"
    "       tonekit --help | --version\n"
    "\n"
    "  mml2snd  convert MML files into SND and MIDI files, as tonewright does\n"
    "  snd2mml  convert SND files into MML and MIDI files, as toneback does\n"
    "  play     play a MIDI file\n"
    "  --play   play each MIDI file once it is written\n"
    "\n"
    "The outputs are written next to each source: its name without the last\n"
    "three bytes, followed by snd, mml or mid. Files are converted one after\n"
    "another; an error in one does not stop the next.\n"
    "\n"
    "Playback: TONE_AUDIO_DRIVER (\"file\" renders to TONE_AUDIO_FILE),\n"
    "TONE_SOUNDFONT.\n"
    "\n"
    "Exit status: 0 when every file was converted, 1 when a file has an error\n"
    "in its contents, 2 for a usage error or a file that could not be read,\n"
    "written or played.\n";

int usageError(std::string_view message) {
    std::fprintf(stderr, "tonekit: %.*s\nTry 'tonekit --help'.\n", static_cast<int>(message.size()),
                 message.data());
    return kExitRuntimeFailure;
}

void printLine(std::FILE* stream, std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

std::string clockText(double seconds) {
    const long whole = std::lround(std::max(0.0, seconds));
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
    return text;
}

// Plays one MIDI file; on a terminal a line shows elapsed / total time.
int play(const std::string& path) {
    const bool onTerminal = ::isatty(STDERR_FILENO) == 1;
    std::string shown;
    const auto progress = [&](double elapsed, double total) {
        if (!onTerminal) return;
        std::string line = "\r" + displayPath(path) + "  " + clockText(elapsed) + " / " + clockText(total);
        if (line == shown) return;
        shown = std::move(line);
        std::fputs(shown.c_str(), stderr);
        std::fflush(stderr);
    };
    std::string cause;
    const unsigned result = playMidiFile(path, PlaybackOptions::fromEnvironment(), progress, &cause);
    if (!shown.empty()) std::fputc('\n', stderr);
    if (result == 0) return kExitNormal;
    printLine(stderr, displayPath(path) + ": cannot play: " + cause);
    return kExitRuntimeFailure;
}

enum class Direction { MmlToSnd, SndToMml };
enum class Playback { Off, AfterEachFile };

int convert(Direction direction, const std::string& source, Playback playback, BatchOutputs& batch) {
    const ConversionPaths paths =
        direction == Direction::MmlToSnd ? mmlConversionPaths(source) : sndConversionPaths(source);
    auto free = playback == Playback::AfterEachFile
                    ? refuseRenderingOverConversion(paths, PlaybackOptions::fromEnvironment().renderedFile())
                    : std::expected<void, Error>{};
    if (free) free = batch.begin({paths.firstOutput, paths.midi});
    if (!free) {
        printLine(stderr, diagnosticLine(source, free.error()));
        return exitStatusOf(free.error());
    }
    QuietView view;
    const auto converted = direction == Direction::MmlToSnd ? convertMmlFile(paths, view) : convertSndFile(paths, view);
    batch.end();
    if (!converted) {
        printLine(stderr, diagnosticLine(source, converted.error()));
        return exitStatusOf(converted.error());
    }
    printOutputLine(convertedLine(paths));
    return playback == Playback::AfterEachFile ? play(paths.midi) : kExitNormal;
}

int run(const std::vector<std::string>& arguments) {
    bool optionsEnded = false;
    Playback playback = Playback::Off;
    std::vector<std::string> operands;
    for (const std::string& argument : arguments) {
        if (optionsEnded || argument == "-" || !argument.starts_with("-")) {
            operands.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--help" || argument == "-h") {
            std::fwrite(kUsage.data(), 1, kUsage.size(), stdout);
            return kExitNormal;
        } else if (argument == "--version") {
            std::printf("tonekit %s\n", TONE_VERSION);
            return kExitNormal;
        } else if (argument == "--play") {
            playback = Playback::AfterEachFile;
        } else {
            return usageError("unknown option '" + argument + "'");
        }
    }
    if (operands.empty()) return usageError("no command given");
    const std::string command = operands.front();
    operands.erase(operands.begin());

    if (command == "play") {
        if (playback != Playback::Off) return usageError("play takes no --play");
        if (operands.size() != 1) return usageError("play takes exactly one MIDI file");
        return play(operands.front());
    }
    Direction direction;
    if (command == "mml2snd") {
        direction = Direction::MmlToSnd;
    } else if (command == "snd2mml") {
        direction = Direction::SndToMml;
    } else {
        return usageError("unknown command '" + command + "'");
    }
    if (operands.empty()) return usageError(command + " needs at least one FILE");
    int worst = kExitNormal;
    BatchOutputs batch;
    for (const std::string& source : operands) worst = std::max(worst, convert(direction, source, playback, batch));
    return worst;
}

}  // namespace

int main(int argc, char** argv) {
    tone::prepareCommandLineProcess();
    return tone::finishStandardOutput("tonekit", run(std::vector<std::string>(argv + 1, argv + argc)));
}
