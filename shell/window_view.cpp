/*
 * Passes each change of a conversion on to the platform's widgets, then lets the window handle its
 * events. The close handler and the view meet only in the shared CloseState, which holds the
 * output to discard and the exit status.
 */
#include "shell/window_view.h"

#include <cmath>
#include <utility>

namespace tone {

WindowView::WindowView(Platform& platform)
    : platform_(platform), closeState_(std::make_shared<CloseState>(CloseState{nullptr, kExitAbandoned})) {
    // Captures the shared state and not `this`, so a close after the view is gone stays valid.
    platform_.window.setCloseHandler([state = closeState_] {
        if (OutputFile* output = std::exchange(state->openOutput, nullptr)) output->abandon();
        return state->status;
    });
}

void WindowView::settle(int status) { closeState_->status = status; }

void WindowView::setStatus(std::string_view text) {
    platform_.window.setStatus(text);
    handleEvents();
}

void WindowView::fillProgress(float x) {
    platform_.progress.fillTo(x);
    // Beyond the bar's ends nothing changes on the screen (and the cast stays defined).
    const float shown = !(x > 0.0f) ? 0.0f : x > kFullProgress ? kFullProgress : x;
    // From 12.3 to 12.9 the pixel stays 12 and no events are handled; the initial -1 lets even a
    // first fill of 0 through.
    const int pixel = static_cast<int>(std::floor(shown));
    if (pixel == shownPixel_) return;
    shownPixel_ = pixel;
    handleEvents();
}

void WindowView::stillWorking() {
    if (std::chrono::steady_clock::now() - eventsHandled_ >= kEventInterval) handleEvents();
}

void WindowView::handleEvents() {
    platform_.desktop.processEvents();
    eventsHandled_ = std::chrono::steady_clock::now();
}

void WindowView::showPaths(const ConversionPaths& paths) {
    platform_.window.showPaths(paths.source, paths.firstOutput, paths.midi);
    handleEvents();
}

void WindowView::drawFrame() {
    platform_.progress.drawFrame();
    handleEvents();
}

// The pointer is borrowed: it must be replaced by null before the output is destroyed, or a close
// would abandon a dead object.
void WindowView::outputOpened(OutputFile* output) { closeState_->openOutput = output; }

}  // namespace tone
