#include "shell/conversion_driver.h"

#include <utility>

#include "common/texts.h"
#include "shell/playback_offer.h"
#include "shell/conversion_steps.h"
#include "shell/error_note_lines.h"
#include "shell/error_report.h"
#include "shell/window_view.h"

namespace tone {

namespace {

// What differs between the two programs' runs.
struct Program {
    FileDialogSettings dialog;
    ConversionPaths (*paths)(std::string sourcePath);
    std::expected<void, Error> (*convert)(const ConversionPaths&, ConversionView&, FileSystem&);
};

// The filter's pattern is the text between the parentheses of its shown
// text, which is also the initial file name.
constexpr FileDialogSettings kMmlDialog{texts::kDialogTitleMml, texts::kDialogInitialMml, texts::kDialogFilterMml,
                                        texts::kDialogInitialMml};
constexpr FileDialogSettings kSndDialog{texts::kDialogTitleSnd, texts::kDialogInitialSnd, texts::kDialogFilterSnd,
                                        texts::kDialogInitialSnd};

int run(Platform& platform, FileSystem& fileSystem, const Program& program) {
    WindowView view(platform);
    view.setStatus(texts::kStatusChoosing);
    std::optional<std::string> sourcePath = platform.desktop.chooseSourceFile(program.dialog);
    if (!sourcePath) {
        platform.desktop.messageBox(texts::kConfirmCaption, texts::kCancelled, Buttons::Ok, Icon::Exclamation);
        return kExitNormal;
    }
    const ConversionPaths paths = program.paths(std::move(*sourcePath));
    if (auto converted = program.convert(paths, view, fileSystem); !converted) {
        // The box says what the error is; a terminal also hears why.
        writeErrorNotes(paths.source, converted.error());
        return reportError(platform, converted.error());
    }
    offerPlayback(platform, paths.midi);
    return kExitNormal;
}

}  // namespace

int runTonewright(Platform& platform, FileSystem& fileSystem) {
    return run(platform, fileSystem, Program{kMmlDialog, mmlConversionPaths, convertMmlFile});
}

int runToneback(Platform& platform, FileSystem& fileSystem) {
    return run(platform, fileSystem, Program{kSndDialog, sndConversionPaths, convertSndFile});
}

}  // namespace tone
