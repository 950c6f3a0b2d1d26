/*
 * Runs an MML text through runMml in memory and reduces the report to what tests compare: result,
 * SND bytes, track events and progress fills. translate does so twice with different piece sizes,
 * and mmlErrorOf builds on it.
 */
#include "tests/support/mml_translation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "report/mml_run.h"
#include "shell/progress_fill.h"
#include "smf/smf_writer.h"

namespace tone::test {

namespace {

Translation translateInPieces(std::string_view text, std::size_t piece, float progressStep) {
    SpanSource source(bytesOf(text), piece);
    ProgressRecorder progress;
    MmlProgressFill fill(progress, progressStep);
    TuneReport report = runMml({.text = source, .progress = &fill});
    Translation out;
    // On an error, snd and track stay empty; otherwise result keeps its default, which is success.
    if (report.error) {
        out.result = std::unexpected(*report.error);
    } else {
        out.snd = std::move(report.snd);
        // Skips the fixed prefix the writer puts before the events.
        out.track.assign(report.midi.begin() + SmfWriter::kPrefixSize, report.midi.end());
    }
    out.fills = std::move(progress.fills);
    return out;
}

}  // namespace

Translation translate(std::string_view text, float progressStep) {
    Translation whole = translateInPieces(text, std::numeric_limits<std::size_t>::max(), progressStep);
    const Translation bytewise = translateInPieces(text, 1, progressStep);
    EXPECT_EQ(whole.result.has_value(), bytewise.result.has_value());
    // error() may be read only when there is no value, so both runs must have failed.
    if (!whole.result && !bytewise.result) {
        EXPECT_EQ(whole.result.error(), bytewise.result.error());
    }
    EXPECT_EQ(whole.snd, bytewise.snd);
    EXPECT_EQ(whole.track, bytewise.track);
    EXPECT_EQ(whole.fills, bytewise.fills);
    return whole;
}

Error mmlErrorOf(std::string_view text) {
    const Translation translation = translate(text);
    EXPECT_FALSE(translation.result.has_value()) << "accepted: " << text;
    // EXPECT does not stop the function, and an accepted text has no error to read.
    if (translation.result) return Error{};
    EXPECT_EQ(translation.result.error().kind, Error::Kind::Mml);
    return translation.result.error();
}

}  // namespace tone::test
