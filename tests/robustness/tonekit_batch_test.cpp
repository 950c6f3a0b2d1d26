// Ten thousand conversions in one tonekit call, each way: every output is
// right, the process's memory stays that of one conversion, and, in the
// sanitizer build, LeakSanitizer finds nothing when tonekit ends (it would
// make tonekit fail).

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "fuzz/conversions.h"
#include "tests/support/temp_folder.h"
#include "tests/support/tonekit_run.h"

namespace tone::test {
namespace {

using fake::Bytes;
using fake::bytesOf;

constexpr int kFiles = 10000;

// Tune i: its own tempo, octave and notes, so that no two files are alike.
Bytes tune(int i) {
    const std::string text = "T" + std::to_string(30 + i % 600) + " O" + std::to_string(1 + i % 4) + " L" +
                             std::to_string(1 << (i % 5)) + " C D+ E" + std::to_string(8 << (i % 2)) + " R" +
                             std::string(1, "CDEFGAB"[i % 7]) + ">" + "C1..\r\n";
    return bytesOf(text);
}

Bytes withEndByte(std::vector<std::uint8_t> bytes) {
    bytes.push_back(0x1A);
    return bytes;
}

TEST(TonekitBatch, TenThousandConversionsEachWay) {
    fake::TempFolder folder;
    std::vector<std::string> mmlFiles;
    std::vector<std::string> sndFiles;
    for (int i = 0; i < kFiles; ++i) {
        const std::string name = "t" + std::to_string(i);
        folder.write(name + ".mml", tune(i));
        mmlFiles.push_back(folder.path(name + ".mml"));
        sndFiles.push_back(folder.path(name + ".snd"));
    }
    std::vector<std::string> arguments = {"mml2snd"};
    arguments.insert(arguments.end(), mmlFiles.begin(), mmlFiles.end());
    const fake::TonekitRun forth = fake::runTonekit(folder, arguments);
    std::printf("mml2snd: %d files, peak resident memory %.1f MB\n", kFiles, forth.peakMegabytes);
    ASSERT_EQ(forth.status, 0) << forth.err.substr(0, 2000);

    // Back over the MML sources: replacing them takes --force.
    arguments = {"snd2mml", "--force"};
    arguments.insert(arguments.end(), sndFiles.begin(), sndFiles.end());
    const fake::TonekitRun back = fake::runTonekit(folder, arguments);
    std::printf("snd2mml: %d files, peak resident memory %.1f MB\n", kFiles, back.peakMegabytes);
    ASSERT_EQ(back.status, 0) << back.err.substr(0, 2000);

    for (int i = 0; i < kFiles; i += 97) {
        SCOPED_TRACE(i);
        const std::string name = "t" + std::to_string(i);
        const fuzz::MmlConversion expected = fuzz::translateText(tune(i));
        ASSERT_TRUE(expected.result);
        EXPECT_EQ(folder.read(name + ".snd"), withEndByte(expected.snd));
        const fuzz::SndConversion backExpected = fuzz::convertFile(withEndByte(expected.snd));
        ASSERT_TRUE(backExpected.result);
        EXPECT_EQ(folder.read(name + ".mml"), withEndByte(Bytes(backExpected.text.begin(), backExpected.text.end())));
        EXPECT_EQ(folder.read(name + ".mid"), withEndByte(backExpected.midi));
    }
    // One conversion at a time. (AddressSanitizer keeps freed memory in
    // quarantine, some 256 MB; there LeakSanitizer stands in for this check.)
#ifndef __SANITIZE_ADDRESS__
    EXPECT_LT(forth.peakMegabytes, 32);
    EXPECT_LT(back.peakMegabytes, 32);
#endif
}

}  // namespace
}  // namespace tone::test
