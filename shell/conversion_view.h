#pragma once
// What a conversion shows while it runs. The desktop programs show it in the
// main window; the command-line tool shows nothing. The view is also the
// status reporter that the conversion cores draw through.

#include <string_view>

#include "shell/file_output.h"
#include "common/status_reporter.h"
#include "shell/output_paths.h"

namespace tone {

class ConversionView : public StatusReporter {
public:
    // The source and the two outputs, once they are named.
    virtual void showPaths(const ConversionPaths& paths) = 0;
    // The outline of the progress bar, once the source is open.
    virtual void drawFrame() = 0;
    // The output that is open and being written while the conversion runs
    // (the MML text of an SND file), or nullptr once it is closed. Ending the
    // program in between must close it as the end of the program would.
    virtual void outputOpened(OutputFile* output) = 0;
};

// The fill drawn when both outputs are written.
inline constexpr float kFullProgress = 300.0f;

// For conversions nobody watches.
class QuietView final : public ConversionView {
public:
    void setStatus(std::string_view) override {}
    void fillProgress(float) override {}
    void showPaths(const ConversionPaths&) override {}
    void drawFrame() override {}
    void outputOpened(OutputFile*) override {}
};

}  // namespace tone
