// tonekit watch FILE.mml [--play [--device]]: converts the file again each
// time it is saved, as mml2snd does, and prints the diagnostics and a line
// with the time of day and the streams' use. With --play each new tune is
// played on a synthesizer that stays loaded, so a save is heard at once.
//
// Editors save in place or by renaming a new file over the old one; both
// end in an event on the folder under the file's name, so the folder is
// watched, not the file. The watch ends on an interrupt or a termination
// signal.

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>

#include "common/file_end.h"
#include "platform/playback_port.h"
#include "shell/mml_conversion.h"
#include "report/diagnostic_line.h"
#include "shell/exit_status.h"
#include "shell/rendered_file.h"
#include "tonekit/commands.h"
#include "tonekit/console.h"
#include "report/tune_lines.h"
#include "tonekit/tune_run.h"
#include "tonekit/preview.h"

namespace tone::kit {

namespace {

std::string timeOfDay() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%H:%M:%S", &local);
    return text;
}

class Watch {
public:
    explicit Watch(const Invocation& invocation) : invocation_(invocation), source_(invocation.files.front()) {
        if (invocation.play) player_ = makePlayer();
    }

    // One conversion and, if it succeeded, its playback.
    void convert() {
        const TuneRun run = runTune(source_, SourceKind::Mml);
        if (run.error) {
            for (const std::string& line : errorLines(run.path, run)) printLine(stderr, line);
            printLine(stdout, timeOfDay() + " " + source_ + ": not converted");
            return;
        }
        if (!invocation_.noWarnings)
            for (const std::string& line : warningLines(run.path, run, invocation_.silenced)) printLine(stderr, line);
        const ConversionPaths paths = mmlConversionPaths(source_);
        if (player_) {
            // Playback into a file must not write over a file of the conversion.
            if (auto free = refuseRenderingOverConversion(paths, player_->renderedFile()); !free) {
                printLine(stderr, diagnosticLine(source_, free.error()));
                printLine(stdout, timeOfDay() + " " + source_ + ": not converted");
                return;
            }
        }
        QuietView view;
        if (auto converted = convertMmlFile(paths, view); !converted) {
            printLine(stderr, diagnosticLine(source_, converted.error()));
            printLine(stdout, timeOfDay() + " " + source_ + ": not converted");
            return;
        }
        printLine(stdout, timeOfDay() + " " + convertedLine(paths) + "; " +
                              (run.profile ? capacityText(*run.profile) : std::string()));
        if (player_) play(run, paths);
    }

private:
    void play(const TuneRun& run, const ConversionPaths& paths) {
        const std::optional<std::vector<std::uint8_t>> midi = invocation_.device ? handheldMidiFile(run.snd)
                                                                                 : withFileEnd(run.midi);
        if (!midi) return;
        const TemporaryFile file(*midi, ".mid");
        if (file.path().empty()) return;
        if (const PlaybackResult played = player_->play(file.path(), {}); !played)
            printError(paths.midi, "cannot play: " + played.error().cause);
    }

    const Invocation& invocation_;
    std::string source_;
    std::unique_ptr<Player> player_;
};

// Whether an event of the folder names the file; reads every event waiting.
bool namesFile(int watch, const std::string& name) {
    alignas(inotify_event) std::array<char, 64 * 1024> buffer;
    bool named = false;
    for (;;) {
        const ssize_t size = ::read(watch, buffer.data(), buffer.size());
        if (size <= 0) return named;
        for (ssize_t at = 0; at < size;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + at);
            if (event->len > 0 && name == event->name) named = true;
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
}

}  // namespace

int runWatch(const Invocation& invocation) {
    const std::string& source = invocation.files.front();
    if (sourceKindOf(source) != SourceKind::Mml) {
        printError(source, "not an MML file: the name must end in .mml");
        return kExitRuntimeFailure;
    }
    const std::filesystem::path path(source);
    const std::string folder = path.has_parent_path() ? path.parent_path().string() : ".";
    const std::string name = path.filename().string();
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (watch < 0 || ::inotify_add_watch(watch, folder.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO) < 0) {
        printError(folder, std::string("cannot watch the folder: ") + std::strerror(errno));
        return kExitRuntimeFailure;
    }
    Watch watcher(invocation);
    watcher.convert();
    // Until an interrupt or a termination signal ends the process; the
    // handler that every program installs removes any temporary file then.
    for (;;) {
        pollfd ready{watch, POLLIN, 0};
        if (::poll(&ready, 1, -1) < 0) {
            if (errno == EINTR) continue;
            printError(folder, std::string("cannot watch the folder: ") + std::strerror(errno));
            ::close(watch);
            return kExitRuntimeFailure;
        }
        if (namesFile(watch, name)) watcher.convert();
    }
}

}  // namespace tone::kit
