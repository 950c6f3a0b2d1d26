#include "tests/support/mml_translation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>

#include "convert/mml_translator.h"
#include "shell/progress_fill.h"

namespace tone::test {

namespace {

Translation translateInPieces(std::string_view text, std::size_t piece, float progressStep) {
    SpanSource source(bytesOf(text), piece);
    ProgressRecorder progress;
    MmlProgressFill fill(progress, progressStep);
    const auto translation = std::make_unique<MmlTranslation>();
    Translation out{translateMml(source, *translation, fill), {}, {}, {}};
    if (out.result) {
        out.snd = translation->snd.fileBytes();
        out.track.assign(translation->midi.trackBytes().begin(), translation->midi.trackBytes().end());
    }
    out.fills = std::move(progress.fills);
    return out;
}

}  // namespace

Translation translate(std::string_view text, float progressStep) {
    Translation whole = translateInPieces(text, std::numeric_limits<std::size_t>::max(), progressStep);
    const Translation bytewise = translateInPieces(text, 1, progressStep);
    EXPECT_EQ(whole.result.has_value(), bytewise.result.has_value());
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
    if (translation.result) return Error{};
    EXPECT_EQ(translation.result.error().kind, Error::Kind::Mml);
    return translation.result.error();
}

}  // namespace tone::test
