#pragma once
// A conversion shown in the main window. Every change is followed by the
// handling of pending window events, so the window repaints and can be moved
// or closed while a long file is converted. The fill is drawn after every
// command, but events are handled only when it has reached a new pixel: a
// file of a gigabyte of spaces would otherwise spend its time in the event
// loop. Between pixels, and through stretches that fill nothing (empty lines,
// comments, an SND file's padding), events are handled once kEventInterval
// has passed since they last were; the clock is read once a piece of the
// source, not once a byte.

#include <chrono>
#include <memory>

#include "platform/desktop.h"
#include "shell/conversion_view.h"
#include "shell/exit_status.h"

namespace tone {

class WindowView final : public ConversionView {
public:
    // Registers the window's close handler: closing the window abandons the
    // run. An output being written is discarded, so nothing of an abandoned
    // run replaces an earlier file, and the program ends with kExitAbandoned
    // until the run settles its status.
    explicit WindowView(Platform& platform);

    void setStatus(std::string_view text) override;
    void fillProgress(float x) override;
    void stillWorking() override;
    void showPaths(const ConversionPaths& paths) override;
    void drawFrame() override;
    void outputOpened(OutputFile* output) override;
    void converted() override { settle(kExitNormal); }

    // The run is over (converted, or failed with `status`): a close from now
    // on ends the program with that status.
    void settle(int status);

    // At most this long between two rounds of event handling while the
    // source is read; with a piece's work on top the window still answers
    // well within 30 ms.
    static constexpr std::chrono::milliseconds kEventInterval{15};

private:
    void handleEvents();

    struct CloseState {
        OutputFile* openOutput = nullptr;
        int status;
    };
    Platform& platform_;
    std::chrono::steady_clock::time_point eventsHandled_ = std::chrono::steady_clock::now();
    // Shared with the close handler, which may outlive the view.
    std::shared_ptr<CloseState> closeState_;
    int shownPixel_ = -1;
};

}  // namespace tone
