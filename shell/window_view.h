#pragma once
// A conversion shown in the main window. Every change is followed by the
// handling of pending window events, so the window repaints and can be moved
// or closed while a long file is converted. The fill is drawn after every
// command, but events are handled only when it has reached a new pixel: a
// file of a gigabyte of spaces would otherwise spend its time in the event
// loop.

#include <memory>

#include "platform/desktop.h"
#include "shell/conversion_view.h"

namespace tone {

class WindowView final : public ConversionView {
public:
    // Registers the window's close handler: closing the window while an
    // output is open commits that output, as the end of the program would.
    explicit WindowView(Platform& platform);

    void setStatus(std::string_view text) override;
    void fillProgress(float x) override;
    void showPaths(const ConversionPaths& paths) override;
    void drawFrame() override;
    void outputOpened(OutputFile* output) override;

private:
    Platform& platform_;
    // Shared with the close handler, which may outlive the view.
    std::shared_ptr<OutputFile*> openOutput_;
    int shownPixel_ = -1;
};

}  // namespace tone
