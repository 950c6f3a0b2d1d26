// tonekit watch FILE.mml [--play [--device]]: converts the file again each
// time it is saved, as mml2snd does, and prints the diagnostics and a line
// with the time of day and the streams' use. With --play each new tune is
// played on a synthesizer that stays loaded, so a save is heard at once.
//
// Editors save in place or by renaming a new file over the old one; both
// end in an event on the folder under the file's name, so the folder is
// watched, not the file; the file is read once it has been left alone for a
// few milliseconds. The watch ends on an interrupt or a termination signal,
// when standard output cannot be written (status 2), and when the folder is
// removed or moved (status 2, with a message): the file's name then leads to
// another folder, or none.

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>

#include "common/file_end.h"
#include "common/system_reason.h"
#include "platform/playback_port.h"
#include "shell/mml_conversion.h"
#include "report/diagnostic_line.h"
#include "shell/exit_status.h"
#include "shell/rendered_file.h"
#include "shell/standard_output.h"
#include "system/file_identity.h"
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

// What the events waiting on the folder's watch say; reads them all.
struct FolderEvents {
    bool fileChanged = false;  // written, saved in place or by a rename
    bool folderGone = false;   // removed or moved: the file's name leads elsewhere now
};

FolderEvents readEvents(int watch, const std::string& name) {
    alignas(inotify_event) std::array<char, 64 * 1024> buffer;
    FolderEvents events;
    for (;;) {
        const ssize_t size = ::read(watch, buffer.data(), buffer.size());
        if (size <= 0) return events;
        for (ssize_t at = 0; at < size;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + at);
            if (event->mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED | IN_UNMOUNT)) events.folderGone = true;
            if (event->len > 0 && name == event->name) events.fileChanged = true;
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
}

// A save is read once the file has been left alone this long: an editor
// that saves in place empties the file and then writes it, and a burst of
// saves is read once, at its end. A file still empty then is taken as a
// save whose writer is held up.
constexpr int kQuietMilliseconds = 15;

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
    constexpr std::uint32_t kEvents = IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF;
    if (watch < 0 || ::inotify_add_watch(watch, folder.c_str(), kEvents) < 0) {
        printError(folder, "cannot watch the folder: " + systemReason(errno));
        return kExitRuntimeFailure;
    }
    Watch watcher(invocation);
    watcher.convert();
    // Until an interrupt or a termination signal ends the process (the
    // handler that every program installs removes any temporary file then),
    // standard output fails, or the folder goes.
    bool pending = false;
    while (!standardOutputFailed()) {
        pollfd ready{watch, POLLIN, 0};
        const int got = ::poll(&ready, 1, pending ? kQuietMilliseconds : -1);
        if (got < 0) {
            if (errno == EINTR) continue;
            printError(folder, "cannot watch the folder: " + systemReason(errno));
            ::close(watch);
            return kExitRuntimeFailure;
        }
        if (got == 0) {
            pending = false;
            // An empty file is a save in place under way (emptied, not yet
            // written, its writer held up): it is read at the next change.
            if (const auto state = stateOf(source); state && state->size == 0) continue;
            watcher.convert();
            continue;
        }
        const FolderEvents events = readEvents(watch, name);
        if (events.folderGone) {
            printError(folder, "the folder was removed or moved: the watch ends");
            ::close(watch);
            return kExitRuntimeFailure;
        }
        pending = pending || events.fileChanged;
    }
    // The run's end says once why (shell/standard_output.h).
    ::close(watch);
    return kExitRuntimeFailure;
}

}  // namespace tone::kit
