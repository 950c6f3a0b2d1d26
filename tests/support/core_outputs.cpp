/*
 * Runs the conversion cores in memory through the fuzz helpers and adds the file end to each
 * output.
 */
#include "tests/support/core_outputs.h"

#include <gtest/gtest.h>

#include "fuzz/conversions.h"

namespace tone::fake {

CoreOutputs outputsOfMml(std::string_view text) {
    const fuzz::MmlConversion made = fuzz::translateText(fuzz::bytesOf(text));
    EXPECT_TRUE(made.result.has_value()) << "the cores refuse " << text;
    return {withFileEnd(made.snd), withFileEnd(made.midi)};
}

CoreOutputs outputsOfSnd(const Bytes& file) {
    // A refusal is recorded without stopping, so outputs are returned even then; the test has
    // already failed.
    const fuzz::SndConversion made = fuzz::convertFile(file);
    EXPECT_TRUE(made.loaded.has_value() && made.result.has_value()) << "the cores refuse the SND file";
    return {withFileEnd(Bytes(made.text.begin(), made.text.end())), withFileEnd(made.midi)};
}

}  // namespace tone::fake
