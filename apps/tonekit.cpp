// tonekit: the converters from the command line, for batches, build scripts
// and machines without a display. Each file goes through the same steps as in
// tonewright and toneback; errors are reported one line each on standard
// error, and the exit status is the worst of the batch.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#ifdef _WIN32
#include <io.h>

#include "common/cp932.h"
#include "platform/win32/console_player.h"
#include "platform/win32/console_text.h"
#else
#include <unistd.h>

#include "platform/fluidsynth/midi_playback.h"
#include "platform/fluidsynth/playback_options.h"
#endif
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
#ifdef _WIN32
    "Playback: through the system's MIDI sequencer.\n"
#else
    "Playback: TONE_AUDIO_DRIVER (\"file\" renders to TONE_AUDIO_FILE),\n"
    "TONE_SOUNDFONT.\n"
#endif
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

// Windows keeps paths in code page 932 and shows UTF-8 text on the console
// (win32::Utf8Console): a path is converted before it goes into a line. On
// Linux a path is shown as the bytes the file system has.
#ifdef _WIN32
std::string shown(const std::string& path) { return cp932ToUtf8(path); }
bool isTerminal(std::FILE* stream) { return ::_isatty(::_fileno(stream)) != 0; }
#else
const std::string& shown(const std::string& path) { return path; }
bool isTerminal(std::FILE* stream) { return ::isatty(::fileno(stream)) == 1; }
#endif

Error shown(Error error) {
    error.path = shown(error.path);
    return error;
}

ConversionPaths shown(const ConversionPaths& paths) {
    return {shown(paths.source), shown(paths.firstOutput), shown(paths.midi)};
}

std::string clockText(double seconds) {
    const long whole = std::lround(std::max(0.0, seconds));
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
    return text;
}

// Plays one MIDI file; on a terminal a line shows elapsed / total time.
int play(const std::string& path) {
    const bool onTerminal = isTerminal(stderr);
    std::string progressLine;
    const auto progress = [&](double elapsed, double total) {
        if (!onTerminal) return;
        std::string line = "\r" + displayPath(shown(path)) + "  " + clockText(elapsed) + " / " + clockText(total);
        if (line == progressLine) return;
        progressLine = std::move(line);
        std::fputs(progressLine.c_str(), stderr);
        std::fflush(stderr);
    };
#ifdef _WIN32
    const win32::PlayResult played = win32::playOnConsole(path, progress);
    const unsigned result = played.error;
    const std::string cause = played.reason;
#else
    std::string cause;
    const unsigned result = playMidiFile(path, PlaybackOptions::fromEnvironment(), progress, &cause);
#endif
    if (!progressLine.empty()) std::fputc('\n', stderr);
    if (result == 0) return kExitNormal;
    printLine(stderr, displayPath(shown(path)) + ": cannot play: " + cause);
    return kExitRuntimeFailure;
}

enum class Direction { MmlToSnd, SndToMml };
enum class Playback { Off, AfterEachFile };

int convert(Direction direction, const std::string& source, Playback playback, BatchOutputs& batch) {
    const ConversionPaths paths =
        direction == Direction::MmlToSnd ? mmlConversionPaths(source) : sndConversionPaths(source);
#ifdef _WIN32
    std::expected<void, Error> free{};  // playback through MCI writes no file
#else
    auto free = playback == Playback::AfterEachFile
                    ? refuseRenderingOverConversion(paths, PlaybackOptions::fromEnvironment().renderedFile())
                    : std::expected<void, Error>{};
#endif
    if (free) free = batch.begin({paths.firstOutput, paths.midi});
    if (!free) {
        printLine(stderr, diagnosticLine(shown(source), shown(free.error())));
        return exitStatusOf(free.error());
    }
    QuietView view;
    const auto converted = direction == Direction::MmlToSnd ? convertMmlFile(paths, view) : convertSndFile(paths, view);
    batch.end();
    if (!converted) {
        printLine(stderr, diagnosticLine(shown(source), shown(converted.error())));
        return exitStatusOf(converted.error());
    }
    printOutputLine(convertedLine(shown(paths)));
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

#ifdef _WIN32
// The arguments come from the wide command line, in code page 932.
int main() {
    tone::prepareCommandLineProcess();
    const tone::win32::Utf8Console console;
    return tone::finishStandardOutput("tonekit", run(tone::win32::commandLineArguments()));
}
#else
int main(int argc, char** argv) {
    tone::prepareCommandLineProcess();
    return tone::finishStandardOutput("tonekit", run(std::vector<std::string>(argv + 1, argv + argc)));
}
#endif
