#include "shell/conversion_driver.h"

#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

#include "common/texts.h"
#include "shell/playback_offer.h"
#include "shell/mml_conversion.h"
#include "shell/snd_conversion.h"
#include "shell/terminal_lines.h"
#include "shell/error_report.h"
#include "shell/rendered_file.h"
#include "shell/window_view.h"

namespace tone {

namespace {

// What differs between the two programs' runs.
struct Program {
    FileDialogSettings dialog;
    ConversionPaths (*paths)(std::string sourcePath);
    std::expected<void, Error> (*convert)(const ConversionPaths&, ConversionView&, FileSystem&, TuneReport*);
    // Whether a terminal hears the warnings of a converted source, as
    // tonekit's conversion prints them (MML text: where the handheld plays
    // otherwise than written).
    bool warns;
};

// The filter's pattern is the text between the parentheses of its shown
// text, which is also the initial file name.
constexpr FileDialogSettings kMmlDialog{texts::kDialogTitleMml, texts::kDialogInitialMml, texts::kDialogFilterMml,
                                        texts::kDialogInitialMml};
constexpr FileDialogSettings kSndDialog{texts::kDialogTitleSnd, texts::kDialogInitialSnd, texts::kDialogFilterSnd,
                                        texts::kDialogInitialSnd};

// The full path of a source named at start-up, as the dialog would give it.
// The path is only joined to the current folder, not resolved: a name that
// does not exist fails later, where an unreadable one does.
std::string fullPath(std::string path) {
    std::error_code error;
    std::filesystem::path full = std::filesystem::absolute(path, error);
    return error ? path : full.string();
}

// `namedSource` is the file named at start-up, or nothing: then the user
// chooses one in the dialog.
int run(Platform& platform, FileSystem& fileSystem, const Program& program, std::optional<std::string> namedSource) {
    WindowView view(platform);
    view.setStatus(texts::kStatusChoosing);
    std::optional<std::string> sourcePath = namedSource ? std::move(namedSource)
                                                        : platform.desktop.chooseSourceFile(program.dialog);
    if (!sourcePath) {
        view.settle(kExitNormal);
        platform.desktop.messageBox(texts::kConfirmCaption, texts::kCancelled, Buttons::Ok, Icon::Exclamation);
        return kExitNormal;
    }
    const ConversionPaths paths = program.paths(std::move(*sourcePath));
    if (auto free = refuseRenderingOverConversion(paths, platform.mci.renderedFile()); !free) {
        view.settle(exitStatusOf(free.error()));
        return reportError(platform, free.error());
    }
    TuneReport report;
    if (auto converted = program.convert(paths, view, fileSystem, &report); !converted) {
        // The box says what the error is; a terminal also hears why.
        writeErrorNotes(paths.source, converted.error(), report.notes);
        view.settle(exitStatusOf(converted.error()));
        return reportError(platform, converted.error());
    }
    if (program.warns) writeWarnings(paths.source, report);
    offerPlayback(platform, paths.midi);
    return kExitNormal;
}

constexpr Program kTonewright{kMmlDialog, mmlConversionPaths, convertMmlFile, true};
// toneback replaces an earlier MML file, as the desktop program always has.
constexpr Program kToneback{kSndDialog, sndConversionPaths,
                            [](const ConversionPaths& paths, ConversionView& view, FileSystem& fileSystem,
                               TuneReport* report) { return convertSndFile(paths, view, fileSystem, report); },
                            false};

}  // namespace

int runTonewright(Platform& platform, FileSystem& fileSystem) {
    return run(platform, fileSystem, kTonewright, std::nullopt);
}

int runToneback(Platform& platform, FileSystem& fileSystem) {
    return run(platform, fileSystem, kToneback, std::nullopt);
}

int runTonewright(Platform& platform, std::string sourcePath, FileSystem& fileSystem) {
    return run(platform, fileSystem, kTonewright, fullPath(std::move(sourcePath)));
}

int runToneback(Platform& platform, std::string sourcePath, FileSystem& fileSystem) {
    return run(platform, fileSystem, kToneback, fullPath(std::move(sourcePath)));
}

}  // namespace tone
