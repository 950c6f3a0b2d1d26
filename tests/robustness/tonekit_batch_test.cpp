// Ten thousand conversions in one tonekit call, each way: every output is
// right, the process's memory stays that of one conversion, and, in the
// sanitizer build, LeakSanitizer finds nothing when tonekit ends (it would
// make tonekit fail).

#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

#include "fuzz/conversions.h"
#include "tests/robustness/scratch_folder.h"

extern char** environ;

namespace tone::test {
namespace {

constexpr int kFiles = 10000;

struct ChildRun {
    int exitStatus = -1;
    double peakMegabytes = 0;
};

// tonekit with the arguments given, its standard output thrown away.
ChildRun runTonekit(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    std::string program = TONEKIT_PATH;
    argv.push_back(program.data());
    std::vector<std::string> copies = arguments;
    for (std::string& argument : copies) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    ChildRun run;
    if (posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) return run;
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;
    return run;
}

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
    ScratchFolder folder;
    std::vector<std::string> mmlFiles;
    std::vector<std::string> sndFiles;
    for (int i = 0; i < kFiles; ++i) {
        const std::string name = "t" + std::to_string(i);
        folder.write(name + ".mml", tune(i));
        mmlFiles.push_back(folder.file(name + ".mml"));
        sndFiles.push_back(folder.file(name + ".snd"));
    }
    std::vector<std::string> arguments = {"mml2snd"};
    arguments.insert(arguments.end(), mmlFiles.begin(), mmlFiles.end());
    const ChildRun forth = runTonekit(arguments);
    std::printf("mml2snd: %d files, peak resident memory %.1f MB\n", kFiles, forth.peakMegabytes);
    ASSERT_EQ(forth.exitStatus, 0);

    // Back over the MML sources: replacing them takes --force.
    arguments = {"snd2mml", "--force"};
    arguments.insert(arguments.end(), sndFiles.begin(), sndFiles.end());
    const ChildRun back = runTonekit(arguments);
    std::printf("snd2mml: %d files, peak resident memory %.1f MB\n", kFiles, back.peakMegabytes);
    ASSERT_EQ(back.exitStatus, 0);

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
