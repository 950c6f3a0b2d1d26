#pragma once
// What a conversion shows while it runs. The desktop programs show it in the
// main window; the command-line tool shows nothing.

#include <string_view>

#include "output/file_output.h"
#include "shell/output_paths.h"

namespace tone {

class ConversionView {
public:
    virtual ~ConversionView() = default;
    // Shows a CP932 text in the status line; the empty text clears it.
    virtual void setStatus(std::string_view text) = 0;
    // Paints the progress fill from x = 20 to x (300 is the full bar).
    virtual void fillProgress(float x) = 0;
    // Called before every read of the source, a piece of at most 64 KiB:
    // whatever the source holds, the view gets a word this often.
    virtual void stillWorking() = 0;
    // The source and the two outputs, once they are named.
    virtual void showPaths(const ConversionPaths& paths) = 0;
    // The outline of the progress bar, once the source is open.
    virtual void drawFrame() = 0;
    // The output that is open and being written while the conversion runs
    // (the MML text of an SND file), or nullptr once it is closed. Ending the
    // program in between abandons the run and discards that output.
    virtual void outputOpened(OutputFile* output) = 0;
    // Both outputs are written: from now on the run is a finished one.
    virtual void converted() {}
};

// The fill drawn when both outputs are written.
inline constexpr float kFullProgress = 300.0f;

// What the view shows once both outputs are written.
inline void showConverted(ConversionView& view) {
    view.converted();
    view.fillProgress(kFullProgress);
    view.setStatus({});
}

// For conversions nobody watches.
class QuietView final : public ConversionView {
public:
    void setStatus(std::string_view) override {}
    void fillProgress(float) override {}
    void stillWorking() override {}
    void showPaths(const ConversionPaths&) override {}
    void drawFrame() override {}
    void outputOpened(OutputFile*) override {}
};

}  // namespace tone
