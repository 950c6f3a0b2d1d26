// tonekit's rules for a call over many files, from outside: two sources that
// name the same outputs, sources that are not regular files, names with
// control bytes, and a standard output that cannot be written.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "shell/exit_status.h"
#include "tests/support/core_outputs.h"
#include "tests/support/temp_folder.h"
#include "tests/support/tonekit_run.h"

namespace tone {
namespace {

using namespace fake;

Bytes sndOf(std::string_view mml) { return outputsOfMml(mml).first; }

constexpr std::string_view kTune = "T120 O4 L8\r\nC4R4D+8>C2.\r\n";
constexpr std::string_view kOtherTune = "T90 O3\r\nE2F2\r\n";

class TonekitBatch : public ::testing::Test {
protected:
    TempFolder folder_{"tonekit_batch"};
};

// The later source would replace what the earlier one made: it is refused,
// and the earlier outputs stay.
TEST_F(TonekitBatch, RefusesASourceWhoseOutputsAnEarlierOneWrote) {
    folder_.write("song.mml", kTune);
    folder_.write("song.MML", kOtherTune);
    const std::vector<std::string> sameOutputs[] = {
        {"song.mml", "song.MML"},    // both give song.snd and song.mid
        {"song.mml", "./song.mml"},  // one file named twice
    };
    // Each pair twice: the second time the call replaces the outputs.
    for (const auto& sources : {sameOutputs[0], sameOutputs[0], sameOutputs[1], sameOutputs[1]}) {
        SCOPED_TRACE(sources[1]);
        const TonekitRun outcome = runTonekit(folder_, {"mml2snd", sources[0], sources[1]});
        EXPECT_EQ(outcome.status, kExitRuntimeFailure);
        EXPECT_EQ(outcome.out, "song.mml -> song.snd, song.mid\n");
        // The refused source is named, and the output that refused it.
        const std::string output = sources[1] == "./song.mml" ? "./song.snd" : "song.snd";
        EXPECT_EQ(outcome.err, sources[1] + ": error: not converted: its output " + output +
                                   " was already written for an earlier file of this call\n");
        EXPECT_EQ(readBytes(folder_.path("song.snd")), sndOf(kTune));
    }
    // The outputs of an earlier call are replaced as ever.
    EXPECT_EQ(runTonekit(folder_, {"mml2snd", "song.MML"}).status, kExitNormal);
    EXPECT_EQ(readBytes(folder_.path("song.snd")), sndOf(kOtherTune));
}

// A tune added to a folder that was converted before: the outputs that
// exist already (from an earlier call) are replaced, the new ones made, and
// none is taken for another's.
TEST_F(TonekitBatch, ReplacesTheOutputsOfAnEarlierCallBesideNewOnes) {
    folder_.write("a.mml", kTune);
    folder_.write("b.mml", kOtherTune);
    ASSERT_EQ(runTonekit(folder_, {"mml2snd", "b.mml"}).status, kExitNormal);
    const TonekitRun outcome = runTonekit(folder_, {"mml2snd", "-w", "a.mml", "b.mml"});
    EXPECT_EQ(outcome.status, kExitNormal);
    EXPECT_EQ(outcome.out, "a.mml -> a.snd, a.mid\nb.mml -> b.snd, b.mid\n");
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(readBytes(folder_.path("a.snd")), sndOf(kTune));
    EXPECT_EQ(readBytes(folder_.path("b.snd")), sndOf(kOtherTune));
}

// A batch that replaces the outputs of an earlier call, with one output in
// the middle that cannot be replaced: every line in the order of the
// sources, each output either the new complete file or the earlier one, the
// earlier file itself never written to (a second link to it keeps its
// bytes), and no temporary file left.
TEST_F(TonekitBatch, ReplacingEarlierOutputsKeepsTheOrderAndEachFileWhole) {
    const std::vector<std::string> names = {"a", "b", "c", "d", "e"};
    for (const std::string& name : names) folder_.write(name + ".mml", kOtherTune);
    std::vector<std::string> sources;
    for (const std::string& name : names) sources.push_back(name + ".mml");
    std::vector<std::string> first = {"mml2snd", "-w"};
    first.insert(first.end(), sources.begin(), sources.end());
    ASSERT_EQ(runTonekit(folder_, first).status, kExitNormal);
    const Bytes earlierSnd = readBytes(folder_.path("b.snd"));
    const Bytes earlierMidi = outputsOfMml(kOtherTune).midi;
    ASSERT_EQ(::link(folder_.path("b.snd").c_str(), folder_.path("b-earlier.snd").c_str()), 0);
    // c.mid becomes a folder: the rename over it fails once c.snd is done.
    std::filesystem::remove(folder_.path("c.mid"));
    std::filesystem::create_directory(folder_.path("c.mid"));
    for (const std::string& name : names) folder_.write(name + ".mml", kTune);

    const TonekitRun outcome = runTonekit(folder_, first);
    EXPECT_EQ(outcome.status, kExitRuntimeFailure);
    EXPECT_EQ(outcome.out,
              "a.mml -> a.snd, a.mid\n"
              "b.mml -> b.snd, b.mid\n"
              "d.mml -> d.snd, d.mid\n"
              "e.mml -> e.snd, e.mid\n");
    EXPECT_EQ(outcome.err, "c.mid: error: cannot save the output: Is a directory\n");
    const auto [snd, midi] = outputsOfMml(kTune);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(readBytes(folder_.path(name + ".snd")), snd);
        if (name != "c") {
            EXPECT_EQ(readBytes(folder_.path(name + ".mid")), midi);
        }
    }
    EXPECT_TRUE(std::filesystem::is_directory(folder_.path("c.mid")));
    EXPECT_EQ(readBytes(folder_.path("b-earlier.snd")), earlierSnd);
    EXPECT_NE(earlierSnd, snd);
    EXPECT_NE(earlierMidi, midi);
    for (const std::string& name : folder_.names()) EXPECT_FALSE(name.starts_with(".tone-")) << name;
}

// Each file of a call prints its lines, on either stream, before anything of
// the next file, and the same lines as when converted alone: whether its
// outputs are new or replace earlier ones (then a file's outputs are put in
// place once the next file's are written). Both ways, with a source that
// converts with warnings, one with an error, one of the other kind, and one
// named twice.
TEST_F(TonekitBatch, EachFilesLinesComeBeforeTheNextFilesAsWhenAlone) {
    struct Case {
        std::vector<std::string> command;
        std::vector<std::pair<std::string, Bytes>> files;  // the sources, in order
        std::string twice;                                 // the first named again
        std::string refusal;                               // and the line that refuses it
        std::string marks;                                 // found in the lines
    };
    const Case cases[] = {
        {{"mml2snd"},
         {{"a.mml", bytesOf("T100 O4 L8\r\nCDEF\r\n")},   // warnings
          {"b.mml", bytesOf("T120 O4\r\nC D O9 E\r\n")},  // an error in the text
          {"c.snd", sndOf(kTune)},
          {"d.mml", bytesOf(kTune)},
          {"e.mml", bytesOf(kOtherTune)}},
         "./d.mml",
         "./d.mml: error: not converted: its output ./d.snd was already written for an earlier file of this call\n",
         "[tempo-row]"},
        {{"snd2mml", "-f"},
         {{"a.snd", sndOf(kTune)},
          {"b.snd", Bytes{0x00}},  // a fault in the records: its lines before it are kept
          {"c.mml", bytesOf(kTune)},
          {"d.snd", sndOf(kOtherTune)},
          {"e.snd", sndOf(kTune)}},
         "./d.snd",
         "./d.snd: error: not converted: its output ./d.mml was already written for an earlier file of this call\n",
         "[error 1]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command.front());
        TempFolder folder("tonekit_batch_order");
        std::vector<std::string> call = c.command;
        for (const auto& [name, bytes] : c.files) {
            folder.write(name, bytes);
            call.push_back(name);
        }
        call.push_back(c.twice);
        const TonekitRun newOutputs = runTonekit(folder, call, StandardOutput::WithErrors);
        const TonekitRun replacing = runTonekit(folder, call, StandardOutput::WithErrors);
        std::string alone;
        for (const auto& [name, bytes] : c.files) {
            std::vector<std::string> one = c.command;
            one.push_back(name);
            alone += runTonekit(folder, one, StandardOutput::WithErrors).out;
        }
        alone += c.refusal;
        EXPECT_NE(alone.find(c.marks), std::string::npos) << alone;
        for (const TonekitRun* run : {&newOutputs, &replacing}) {
            EXPECT_EQ(run->status, kExitRuntimeFailure);
            EXPECT_EQ(run->out, alone);
        }
        for (const std::string& name : folder.names()) EXPECT_FALSE(name.starts_with(".tone-")) << name;
    }
}

// A FIFO would block the open until a writer came; a folder or a device
// has nothing to convert. Each is refused and the batch goes on.
TEST_F(TonekitBatch, RefusesWhatIsNotARegularFileAndGoesOn) {
    ASSERT_EQ(::mkfifo(folder_.path("fifo.mml").c_str(), 0644), 0);
    std::filesystem::create_directory(folder_.path("folder.mml"));
    folder_.write("good.mml", kTune);
    // A device, under a name that passes the rule of names.
    std::filesystem::create_symlink("/dev/zero", folder_.path("zero.mml"));
    const TonekitRun outcome = runTonekit(folder_, {"mml2snd", "fifo.mml", "folder.mml", "zero.mml", "good.mml"});
    EXPECT_EQ(outcome.status, kExitRuntimeFailure);
    EXPECT_EQ(outcome.out, "good.mml -> good.snd, good.mid\n");
    EXPECT_EQ(outcome.err,
              "fifo.mml: error: the source is not a regular file\n"
              "folder.mml: error: the source is not a regular file\n"
              "zero.mml: error: the source is not a regular file\n");
}

// A file far larger than any tune (a sparse tail of half a gigabyte) takes
// no more memory than a small one: verify reads of it only what the proof
// needs, normalize refuses it, and the next file of the batch is done.
TEST_F(TonekitBatch, AFileOfAnySizeTakesLittleMemoryAndTheBatchGoesOn) {
    constexpr std::uintmax_t kTail = std::uintmax_t{512} << 20;
    folder_.write("good.mml", kTune);
    folder_.write("good.snd", sndOf(kTune));  // with its end byte 0x1A
    std::filesystem::resize_file(folder_.write("tailed.snd", sndOf(kTune)), kTail);
    std::filesystem::resize_file(folder_.write("tailed.mml", kTune), kTail);
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string err;
    };
    const Case cases[] = {
        {{"verify", "-q", "tailed.snd", "good.snd"},
         kExitSourceError,
         "tailed.snd: error: not proven: the SND files differ after stream 1 (byte " +
             std::to_string(sndOf(kTune).size() - 1) + " of the file)\n"},
        {{"normalize", "-q", "tailed.mml", "good.mml"},
         kExitRuntimeFailure,
         "tailed.mml: error: not normalized: larger than 32 MiB, far beyond any tune's text\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.front());
        const TonekitRun outcome = runTonekit(folder_, c.arguments);
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_EQ(outcome.err, c.err);
        EXPECT_LT(outcome.peakMegabytes, 64);
    }
}

// A file whose work runs out of memory (30 MiB of tabs, each to become eight
// spaces, under a limit of 192 MiB) is reported for itself, and the next
// file of the batch is normalized.
TEST_F(TonekitBatch, AFileThatRunsOutOfMemoryIsReportedAndTheBatchGoesOn) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "AddressSanitizer's shadow memory does not fit a limit on the address space";
#endif
    folder_.write("tabs.mml", std::string(std::size_t{30} << 20, '\t'));
    folder_.write("good.mml", "T120 O4 C4\n");
    const TonekitRun outcome =
        runTonekit(folder_, {"normalize", "-q", "tabs.mml", "good.mml"}, StandardOutput::File, 192);
    EXPECT_EQ(outcome.status, kExitRuntimeFailure);
    EXPECT_EQ(outcome.err, "tabs.mml: error: cannot be processed: out of memory\n");
    EXPECT_EQ(folder_.read("good.mml"), bytesOf("T120 O4 C4\r\n"));
}

// A newline in a name must not split a line, nor an escape sequence reach
// the terminal.
TEST_F(TonekitBatch, ShowsControlBytesOfNamesAsHex) {
    folder_.write("new\nline.mml", kTune);
    folder_.write("\x1B[2Jbad.mml", "C\r\nO7\r\n");
    const TonekitRun outcome = runTonekit(folder_, {"mml2snd", "new\nline.mml", "\x1B[2Jbad.mml"});
    EXPECT_EQ(outcome.status, kExitSourceError);
    EXPECT_EQ(outcome.out, "new\\x0Aline.mml -> new\\x0Aline.snd, new\\x0Aline.mid\n");
    EXPECT_EQ(outcome.err, "\\x1B[2Jbad.mml:2:3: error: オクターブ値が不適当です ｵｸﾀｰﾌﾞ: 7 [error 3]\n");
}

// The file renderer's WAV file must not write over the source, an output of
// the run or the MIDI file played: refused before anything is written.
TEST_F(TonekitBatch, PlaybackNeverRendersOverAFileOfTheRun) {
    ::setenv("TONE_AUDIO_DRIVER", "file", 1);
    folder_.write("song.mml", kTune);
    const std::pair<const char*, const char*> clashes[] = {
        {"song.mml", "song.mml"}, {"song.snd", "song.snd"}, {"song.mid", "song.mid"}, {"./song.mid", "song.mid"}};
    // play of the tune's source is held to the same files as mml2snd --play.
    const std::vector<std::string> commands[] = {
        {"mml2snd", "--play", "song.mml"}, {"play", "song.mml"}, {"play", "--device", "song.mml"}};
    for (const std::vector<std::string>& command : commands) {
        for (const auto& [wav, clash] : clashes) {
            SCOPED_TRACE(command.front() + " " + wav);
            ::setenv("TONE_AUDIO_FILE", wav, 1);
            const TonekitRun outcome = runTonekit(folder_, command);
            EXPECT_EQ(outcome.status, kExitRuntimeFailure);
            EXPECT_EQ(outcome.out, "");
            EXPECT_EQ(outcome.err,
                      std::string(clash) +
                          ": error: the WAV file of the playback (TONE_AUDIO_FILE) would replace this file\n");
            EXPECT_EQ(readBytes(folder_.path("song.mml")), bytesOf(kTune));
            EXPECT_EQ(folder_.names(), (std::set<std::string>{"song.mml"}));
        }
    }
    ASSERT_EQ(runTonekit(folder_, {"mml2snd", "song.mml"}).status, kExitNormal);
    const Bytes snd = readBytes(folder_.path("song.snd"));
    for (const std::string& wav : {std::string("./song.mml"), folder_.path("song.snd")}) {
        SCOPED_TRACE("play song.snd " + wav);
        ::setenv("TONE_AUDIO_FILE", wav.c_str(), 1);
        const TonekitRun outcome = runTonekit(folder_, {"play", "song.snd"});
        EXPECT_EQ(outcome.status, kExitRuntimeFailure);
        EXPECT_TRUE(
            outcome.err.ends_with(": error: the WAV file of the playback (TONE_AUDIO_FILE) would replace this file\n"))
            << outcome.err;
        EXPECT_EQ(readBytes(folder_.path("song.mml")), bytesOf(kTune));
        EXPECT_EQ(readBytes(folder_.path("song.snd")), snd);
    }
    const Bytes midi = readBytes(folder_.path("song.mid"));
    ::setenv("TONE_AUDIO_FILE", "song.mid", 1);
    const TonekitRun played = runTonekit(folder_, {"play", "song.mid"});
    ::unsetenv("TONE_AUDIO_DRIVER");
    ::unsetenv("TONE_AUDIO_FILE");
    EXPECT_EQ(played.status, kExitRuntimeFailure);
#if TONE_PLAYBACK_BUILT
    EXPECT_EQ(played.err, "song.mid: error: cannot play: the WAV file (TONE_AUDIO_FILE) would replace the MIDI file\n");
#else
    EXPECT_EQ(played.err, "song.mid: error: cannot play: playback was not built into this program\n");
#endif
    EXPECT_EQ(readBytes(folder_.path("song.mid")), midi);
}

// Every file is converted all the same; the failure is told once, at the end.
TEST_F(TonekitBatch, AStandardOutputThatCannotBeWrittenIsAFailure) {
    struct Case {
        const char* name;
        StandardOutput out;
        const char* reason;
    };
    const Case cases[] = {
        {"full disk", StandardOutput::FullDisk, "No space left on device"},
        {"reader gone", StandardOutput::GoneReader, "Broken pipe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* name : {"a.mml", "b.mml", "c.mml"}) folder_.write(name, kTune);
        const TonekitRun outcome = runTonekit(folder_, {"mml2snd", "a.mml", "b.mml", "c.mml"}, c.out);
        EXPECT_EQ(outcome.status, kExitRuntimeFailure);
        EXPECT_EQ(outcome.err, std::string("tonekit: cannot write standard output: ") + c.reason + "\n");
        for (const char* name : {"a.snd", "b.snd", "c.snd"}) EXPECT_EQ(readBytes(folder_.path(name)), sndOf(kTune));
        for (const char* name : {"a.snd", "b.snd", "c.snd", "a.mid", "b.mid", "c.mid"})
            std::filesystem::remove(folder_.path(name));
    }
    // So does the help text.
    const TonekitRun help = runTonekit(folder_, {"--help"}, StandardOutput::FullDisk);
    EXPECT_EQ(help.status, kExitRuntimeFailure);
    EXPECT_EQ(help.err, "tonekit: cannot write standard output: No space left on device\n");
}

}  // namespace
}  // namespace tone
