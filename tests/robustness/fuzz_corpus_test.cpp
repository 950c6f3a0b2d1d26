// The fuzz targets' promises, checked in the normal build on every seed of
// the corpus, so that a change that breaks one shows in the ordinary tests
// and not only when the fuzzers run.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "fuzz/import_promises.h"
#include "fuzz/lsp_promises.h"
#include "fuzz/mml_promises.h"
#include "fuzz/round_trip_promises.h"
#include "fuzz/snd_promises.h"
#include "tests/support/temp_folder.h"

namespace tone::test {
namespace {

using fake::Bytes;
using fake::bytesOf;

using Check = std::optional<std::string> (*)(std::span<const std::uint8_t>);

void checkEverySeed(const char* kind, Check check) {
    const std::filesystem::path folder = std::filesystem::path(FUZZ_CORPUS) / kind;
    int seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const auto broken = check(bytes);
        EXPECT_FALSE(broken) << entry.path().filename().string() << ": " << broken.value_or("");
        ++seeds;
    }
    EXPECT_GT(seeds, 0);
}

TEST(FuzzCorpus, MmlSeedsKeepThePromises) { checkEverySeed("mml", fuzz::checkMmlPromises); }
TEST(FuzzCorpus, SndSeedsKeepThePromises) { checkEverySeed("snd", fuzz::checkSndPromises); }
TEST(FuzzCorpus, RoundTripSeedsKeepThePromises) { checkEverySeed("round_trip", fuzz::checkRoundTripPromises); }
TEST(FuzzCorpus, LspSeedsKeepThePromises) { checkEverySeed("lsp", fuzz::checkLspPromises); }
TEST(FuzzCorpus, ImportSeedsKeepThePromises) { checkEverySeed("import", fuzz::checkImportPromises); }

}  // namespace
}  // namespace tone::test
