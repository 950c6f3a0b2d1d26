#pragma once
// What a conversion shows while it runs. The desktop programs show it in the
// main window; the command-line tool shows nothing. The view is also the
// status reporter that the conversion cores draw through.

#include <string_view>

#include "common/file_output.h"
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
    // program in between abandons the run and discards that output.
    virtual void outputOpened(OutputFile* output) = 0;
    // Lets the window handle its pending events while a stage works without
    // anything to show (reading a source).
    virtual void handleEvents() {}
    // Both outputs are written: from now on the run is a finished one.
    virtual void converted() {}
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
