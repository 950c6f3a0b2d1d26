/*
 * Runs one conversion in memory and gathers its outcome into one struct for the checks. Both
 * directions wrap the input in a SpanSource with the caller's piece size, run the tune, and then
 * either copy the report's error or move its output bytes out.
 */
#include "fuzz/conversions.h"

#include <algorithm>

#include "report/mml_run.h"
#include "report/snd_run.h"
#include "shell/progress_fill.h"

namespace tone::fuzz {

void ProgressRange::fillProgress(float x) {
    ++drawings;
    lowest = std::min(lowest, x);
    highest = std::max(highest, x);
}

MmlConversion translateText(std::span<const std::uint8_t> text, std::size_t piece) {
    MmlConversion conversion;
    SpanSource source(text, piece);
    // The fill draws straight into the returned struct, so the progress range survives a run that
    // fails.
    MmlProgressFill fill(conversion.progress, progressStepFor(text.size()));
    TuneReport report = runMml({.text = source, .progress = &fill});
    if (report.error) {
        conversion.result = std::unexpected(*report.error);
        return conversion;
    }
    conversion.snd = std::move(report.snd);
    conversion.midi = std::move(report.midi);
    conversion.loneLineFeed = report.loneLineFeed;
    return conversion;
}

SndConversion convertFile(std::span<const std::uint8_t> file, std::size_t piece) {
    SndConversion conversion;
    SpanSource source(file, piece);
    TuneReport report = runSnd(source);
    // Without MML text the load itself failed; result then keeps its default of success, so
    // callers must test loaded first.
    if (!report.mml) {
        conversion.loaded = std::unexpected(*report.error);
        return conversion;
    }
    if (report.error) conversion.result = std::unexpected(*report.error);
    conversion.streams = std::move(report.snd);
    conversion.text = std::move(*report.mml);
    conversion.midi = std::move(report.midi);
    return conversion;
}

std::span<const std::uint8_t> bytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::string describe(const Error& error) {
    return "error " + std::to_string(error.number) + " (" + std::to_string(error.first) + ", " +
           std::to_string(error.second) + ")";
}

}  // namespace tone::fuzz
