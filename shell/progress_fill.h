#pragma once
// The progress bar's fill during an MML scan, from what the scanner has read.
// After every command the fill reaches 20 + base + column * step, where step
// is the bar's width per byte of the source and base starts at two steps and
// grows by each scanned line's width times the step. Comment and empty lines
// and the line ends are not counted, so a source of comments fills little.
// Every value is a single-precision sum, rounded as it is added up.

#include <cstdint>

#include "common/read_progress.h"
#include "shell/conversion_view.h"

namespace tone {

// The bar's width per byte of a source of `sourceSize` bytes: 300 / size,
// rounded once to single precision. An empty source is refused before it is
// scanned; it gets no step.
constexpr float progressStepFor(std::uint64_t sourceSize) {
    return sourceSize == 0 ? 0.0f : static_cast<float>(300.0 / static_cast<double>(sourceSize));
}

class MmlProgressFill final : public ReadProgress {
public:
    MmlProgressFill(ConversionView& view, float step) : view_(view), step_(step), base_(2.0f * step) {}

    void commandRead(std::int64_t column) override {
        view_.fillProgress(20.0f + base_ + static_cast<float>(column) * step_);
    }
    void lineRead(std::int64_t width) override { base_ += static_cast<float>(width) * step_; }

private:
    ConversionView& view_;
    float step_;
    float base_;
};

}  // namespace tone
