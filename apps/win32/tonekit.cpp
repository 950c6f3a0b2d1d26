// tonekit.exe: the converters from the command line on Windows, for batches
// and build scripts: mml2snd, snd2mml and play, with the same outputs, lines
// and exit statuses as tonekit's commands of those names. Each file goes
// through the same steps as in tonewright and toneback; errors are reported
// one line each on standard error, and the exit status is the worst of the
// batch. Playback goes through MCI's sequencer.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include <io.h>

#include "common/cp932.h"
#include "platform/win32/console_player.h"
#include "platform/win32/console_text.h"
#include "shell/batch_outputs.h"
#include "shell/conversion_steps.h"
#include "shell/diagnostic_line.h"
#include "shell/error_report.h"
#include "shell/exit_status.h"
#include "shell/output_paths.h"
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
    "Playback: through the system's MIDI sequencer.\n"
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
// (win32::Utf8Console): a path is converted before it goes into a line.
std::string shown(const std::string& path) { return cp932ToUtf8(path); }
bool isTerminal(std::FILE* stream) { return ::_isatty(::_fileno(stream)) != 0; }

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
    const win32::PlayResult played = win32::playOnConsole(path, progress);
    const unsigned result = played.error;
    const std::string cause = played.reason;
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
    // (Playback through MCI writes no file that could meet an output.)
    auto free = batch.begin({paths.firstOutput, paths.midi});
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

// The arguments come from the wide command line, in code page 932.
int main() {
    tone::prepareCommandLineProcess();
    const tone::win32::Utf8Console console;
    return tone::finishStandardOutput("tonekit", run(tone::win32::commandLineArguments()));
}
