// tonekit's command line in the usual conventions: GNU options anywhere
// before "--", -o, -f, -q, --version, and sources named by their extension.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "shell/exit_status.h"
#include "tests/support/temp_folder.h"
#include "tests/support/tonekit_run.h"

namespace tone {
namespace {

using namespace fake;
using Outcome = TonekitRun;
using Names = std::set<std::string>;

constexpr std::string_view kTune = "T120 O4 L8\r\nC4R4D+8>C2.\r\n";

class TonekitOptions : public ::testing::Test {
protected:
    TempFolder folder_{"tonekit_options"};
};

TEST_F(TonekitOptions, VersionInTheGnuForm) {
    for (const char* option : {"--version", "-V"}) {
        SCOPED_TRACE(option);
        const Outcome outcome = runTonekit(folder_, {option});
        EXPECT_EQ(outcome.status, kExitNormal);
        EXPECT_EQ(outcome.err, "");
        const std::string& out = outcome.out;
        EXPECT_TRUE(out.starts_with(std::string("tonekit ") + TONE_VERSION + "\nCopyright (C) ")) << out;
        EXPECT_NE(out.find("\nLicense MIT: "), std::string::npos) << out;
        EXPECT_TRUE(out.ends_with("\n"));
    }
}

// Options may come before the command, between the files or after them;
// "--" ends them, so a file may begin with "-"; long options take "=VALUE".
TEST_F(TonekitOptions, OptionsAnywhereBeforeTheEndOfOptions) {
    std::filesystem::create_directory(folder_.path("out"));
    folder_.write("song.mml", kTune);
    folder_.write("-dash.mml", kTune);
    struct Case {
        std::vector<std::string> arguments;
        Names outFolder;
    };
    const Case cases[] = {
        {{"-q", "mml2snd", "song.mml", "-o", "out"}, {"song.mid", "song.snd"}},
        {{"mml2snd", "--output-dir=out", "--quiet", "song.mml"}, {"song.mid", "song.snd"}},
        {{"mml2snd", "-qoout", "--", "-dash.mml"}, {"-dash.mid", "-dash.snd"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.back());
        const Outcome outcome = runTonekit(folder_, c.arguments);
        EXPECT_EQ(outcome.status, kExitNormal);
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(outcome.err, "");
        Names written;
        for (const auto& entry : std::filesystem::directory_iterator(folder_.path("out")))
            written.insert(entry.path().filename().string());
        EXPECT_EQ(written, c.outFolder);
        std::filesystem::remove_all(folder_.path("out"));
        std::filesystem::create_directory(folder_.path("out"));
    }
    EXPECT_EQ(folder_.names(), (Names{"-dash.mml", "out", "song.mml"}));
}

// The MML file next to an SND file is often the author's own: snd2mml keeps
// it, says so and fails that file (as gunzip does), and goes on with the
// next; -f lets it replace the file.
TEST_F(TonekitOptions, Snd2mmlKeepsAnExistingMmlFileUnlessForced) {
    folder_.write("song.mml", kTune);
    ASSERT_EQ(runTonekit(folder_, {"mml2snd", "song.mml"}).status, kExitNormal);
    std::filesystem::copy_file(folder_.path("song.snd"), folder_.path("other.snd"));
    std::filesystem::remove(folder_.path("song.mid"));

    const Outcome kept = runTonekit(folder_, {"snd2mml", "song.snd", "other.snd"});
    EXPECT_EQ(kept.status, kExitRuntimeFailure);
    EXPECT_EQ(kept.out, "other.snd -> other.mml, other.mid\n");
    EXPECT_EQ(kept.err, "song.mml: error: already exists; not replaced (-f replaces it)\n");
    EXPECT_EQ(readBytes(folder_.path("song.mml")), bytesOf(kTune));
    EXPECT_EQ(folder_.names(), (Names{"other.mid", "other.mml", "other.snd", "song.mml", "song.snd"}));

    const Outcome forced = runTonekit(folder_, {"snd2mml", "-f", "song.snd"});
    EXPECT_EQ(forced.status, kExitNormal);
    EXPECT_EQ(readBytes(folder_.path("song.mml")), readBytes(folder_.path("other.mml")));

    // Into another folder, only what is there counts.
    std::filesystem::create_directory(folder_.path("out"));
    EXPECT_EQ(runTonekit(folder_, {"snd2mml", "-o", "out", "song.snd"}).status, kExitNormal);
    EXPECT_EQ(readBytes(folder_.path("out/song.mml")), readBytes(folder_.path("other.mml")));
}

// The outputs' names are the source's with its last three bytes replaced,
// so a source must end in the extension of its kind, in any case.
TEST_F(TonekitOptions, ASourceMustBeNamedByItsExtension) {
    struct Case {
        const char* command;
        const char* source;
        int status;
        const char* err;
    };
    const Case cases[] = {
        {"mml2snd", "song.music", kExitRuntimeFailure,
         "song.music: error: not an MML file: the name must end in .mml\n"},
        {"mml2snd", "ab", kExitRuntimeFailure, "ab: error: not an MML file: the name must end in .mml\n"},
        {"mml2snd", "song.snd", kExitRuntimeFailure, "song.snd: error: not an MML file: the name must end in .mml\n"},
        {"snd2mml", "song.mml", kExitRuntimeFailure, "song.mml: error: not an SND file: the name must end in .snd\n"},
        {"mml2snd", "LOUD.MML", kExitNormal, ""},
        {"mml2snd", "Mixed.Mml", kExitNormal, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        const std::string before = folder_.write(c.source, kTune);
        const Outcome outcome = runTonekit(folder_, {c.command, "-q", c.source});
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_EQ(outcome.err, c.err);
        std::filesystem::remove(before);
    }
    EXPECT_EQ(folder_.names(), (Names{"LOUD.mid", "LOUD.snd", "Mixed.mid", "Mixed.snd"}));
}

TEST_F(TonekitOptions, OptionsThatTheCommandDoesNotTake) {
    const std::vector<std::string> refused[] = {
        {"mml2snd", "--json", "a.mml"},         {"info", "--play", "a.mml"},
        {"check", "-w", "--strict", "a.mml"},   {"mml2snd", "--device", "a.mml"},  // --device changes what --play plays
        {"render", "a.mml", "b.mml"},           {"mml2snd", "-o"},
        {"mml2snd", "--output=x.wav", "a.mml"}, {"render", "--output-dir=out", "a.mml"},
        {"mml2snd", "-o", "", "a.mml"},         {"render", "-o", "-", "a.mml"},
    };
    for (const auto& arguments : refused) {
        SCOPED_TRACE(arguments[1]);
        const Outcome outcome = runTonekit(folder_, arguments);
        EXPECT_EQ(outcome.status, kExitRuntimeFailure);
        EXPECT_EQ(outcome.out, "");
        EXPECT_TRUE(outcome.err.starts_with("tonekit: ")) << outcome.err;
    }
}

// Every option over every command: each one that the command does not take
// is refused by its name with the usage status, before anything is read.
TEST_F(TonekitOptions, EveryOptionThatACommandDoesNotTakeIsRefused) {
    struct Option {
        const char* given;
        const char* named;
    };
    const Option options[] = {
        {"--play", "--play"},
        {"--device", "--device"},
        {"-f", "--force"},
        {"-q", "--quiet"},
        {"-w", "--no-warnings"},
        {"-Wno-tempo-row", "-Wno-KIND"},
        {"--strict", "--strict"},
        {"--json", "--json"},
        {"--stdin-name=a.mml", "--stdin-name"},
        {"--check", "--check"},
        {"--output-dir=out", "--output-dir"},
        {"--output=x.wav", "--output"},
    };
    const std::map<std::string, std::set<std::string>> taken = {
        {"mml2snd", {"--play", "--device", "--quiet", "--no-warnings", "-Wno-KIND", "--strict", "--output-dir"}},
        {"snd2mml", {"--play", "--device", "--force", "--quiet", "--output-dir"}},
        {"check", {"--quiet", "--no-warnings", "-Wno-KIND", "--strict", "--json", "--stdin-name"}},
        {"info", {"--json"}},
        {"verify", {"--quiet"}},
        {"normalize", {"--quiet", "--check"}},
        {"play", {"--device"}},
        {"render", {"--device", "--quiet", "--output"}},
        {"watch", {"--play", "--device", "--no-warnings", "-Wno-KIND"}},
        {"import", {"--force", "--quiet", "--no-warnings", "-Wno-KIND", "--strict", "--output-dir"}},
        {"lsp", {}},
    };
    for (const auto& [command, takes] : taken)
        for (const Option& option : options) {
            if (takes.contains(option.named)) continue;
            SCOPED_TRACE(command + " " + option.given);
            const Outcome outcome = runTonekit(folder_, {command, option.given, "a.mml"});
            EXPECT_EQ(outcome.status, kExitRuntimeFailure);
            EXPECT_EQ(outcome.out, "");
            EXPECT_EQ(outcome.err, "tonekit: " + command + " takes no " + option.named + "\nTry 'tonekit --help'.\n");
        }
    // -o is refused as written where a command writes no file at all.
    EXPECT_EQ(runTonekit(folder_, {"check", "-o", "out", "a.mml"}).err,
              "tonekit: check takes no -o\nTry 'tonekit --help'.\n");
}

// getopt's own reason for a long option it refuses, not "unknown option".
TEST_F(TonekitOptions, ARefusedLongOptionIsRefusedForItsReason) {
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"info", "--json=yes", "a.mml"}, "option '--json' doesn't allow an argument"},
        {{"info", "--js=yes", "a.mml"}, "option '--json' doesn't allow an argument"},
        {{"mml2snd", "--o", "out", "a.mml"}, "option '--o' is ambiguous; possibilities: '--output-dir' '--output'"},
        {{"mml2snd", "--bogus", "a.mml"}, "unknown option '--bogus'"},
        // -W takes only no- and a kind, as its lines name it.
        {{"check", "-Wno-tempo", "a.mml"},
         "unknown warning option '-Wno-tempo': -Wno-KIND takes one of tempo-row, same-units, play-time, "
         "stream-full, lf-comment, octave-fold, tune-cut, short-notes, long-notes, midi-pattern, time-code"},
        {{"check", "-Wtempo-row", "a.mml"},
         "unknown warning option '-Wtempo-row': -Wno-KIND takes one of tempo-row, same-units, play-time, "
         "stream-full, lf-comment, octave-fold, tune-cut, short-notes, long-notes, midi-pattern, time-code"},
        {{"check", "a.mml", "-W"}, "option '-W' needs an argument"},
        // --stdin-name names the text that - reads, which is there once.
        {{"check", "--stdin-name", "b.mml", "a.mml"}, "--stdin-name names the text of -: give - too"},
        {{"check", "-", "-"}, "- stands for standard input once only"},
        {{"check", "--stdin-name=", "-"}, "--stdin-name needs a name that is not empty"},
    };
    for (const auto& [arguments, reason] : cases) {
        SCOPED_TRACE(arguments[1]);
        const Outcome outcome = runTonekit(folder_, arguments);
        EXPECT_EQ(outcome.status, kExitRuntimeFailure);
        EXPECT_EQ(outcome.err, "tonekit: " + reason + "\nTry 'tonekit --help'.\n");
    }
    EXPECT_EQ(folder_.names(), Names{});
}

// The completion offers a source in any case, as the programs take it, and
// the channels after import's --channel. It runs with stand-ins for
// bash-completion's two helpers; the one for _filedir makes its pattern as
// bash-completion does (the extension, and the extension in capitals).
TEST_F(TonekitOptions, TheCompletionOffersSourcesInAnyCase) {
    for (const char* name : {"song.mml", "LOUD.MML", "Mixed.Mml", "tune.Snd", "notes.txt", "band.MID"})
        folder_.write(name, "");
    const std::string script = R"sh(shopt -s extglob
_init_completion() { words=("${COMP_WORDS[@]}"); cword=$COMP_CWORD; cur=${words[cword]}; prev=${words[cword-1]}; }
_filedir() { local xspec=${1:+"!*.@($1|${1^^})"}; COMPREPLY=($(compgen -f -X "$xspec" -- "$cur")); }
source "$2/completion/tonekit.bash"
COMP_WORDS=(tonekit $1 ""); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); _tonekit
printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' '
)sh";
    folder_.write("complete.sh", script);
    const std::pair<const char*, std::string> cases[] = {
        {"mml2snd", "LOUD.MML Mixed.Mml song.mml "},
        {"snd2mml", "tune.Snd "},
        {"check", "LOUD.MML Mixed.Mml song.mml tune.Snd "},
        {"import", "band.MID "},
        {"import --channel", "1 10 11 12 13 14 15 16 2 3 4 5 6 7 8 9 "},
    };
    for (const auto& [command, offered] : cases) {
        SCOPED_TRACE(command);
        const std::string line =
            "cd '" + folder_.path("") + "' && bash complete.sh '" + command + "' '" + TONE_SOURCE_DIR + "'";
        FILE* pipe = ::popen(line.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string out;
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
        EXPECT_EQ(::pclose(pipe), 0);
        EXPECT_EQ(out, offered);
    }
}

// The help, the manual page and the completion name every command and
// every option, so that none of them falls behind the program.
TEST_F(TonekitOptions, HelpManualAndCompletionNameEveryCommandAndOption) {
    const Outcome help = runTonekit(folder_, {"--help"});
    ASSERT_EQ(help.status, kExitNormal);
    const Bytes manual = readBytes(std::string(TONE_SOURCE_DIR) + "/man/tonekit.1");
    const Bytes completion = readBytes(std::string(TONE_SOURCE_DIR) + "/completion/tonekit.bash");
    std::string manualText(manual.begin(), manual.end());
    const std::string completionText(completion.begin(), completion.end());
    for (std::size_t at = manualText.find("\\-"); at != std::string::npos; at = manualText.find("\\-", at))
        manualText.erase(at, 1);  // roff's \- is the hyphen of an option
    for (const char* command :
         {"mml2snd", "snd2mml", "check", "info", "verify", "normalize", "play", "render", "watch", "import", "lsp"}) {
        SCOPED_TRACE(command);
        EXPECT_NE(help.out.find(std::string("\n  ") + command + " "), std::string::npos);
        EXPECT_NE(manualText.find(std::string(".B ") + command + "\n"), std::string::npos);
        EXPECT_NE(completionText.find(std::string("        ") + command + ")"), std::string::npos);
    }
    for (const char* option : {"output-dir", "output",     "force", "quiet",     "no-warnings", "strict",  "json",
                               "check",      "stdin-name", "play",  "device",    "help",        "version", "list",
                               "track",      "channel",    "voice", "transpose", "quantize",    "part",    "convert"}) {
        SCOPED_TRACE(option);
        EXPECT_NE(help.out.find(std::string("--") + option), std::string::npos);
        EXPECT_NE(manualText.find(std::string("--") + option), std::string::npos);
        if (std::string_view(option) != "version") {
            EXPECT_NE(completionText.find(std::string("--") + option), std::string::npos);
        }
    }
    EXPECT_NE(help.out.find("-Wno-KIND"), std::string::npos);
    EXPECT_NE(manualText.find("-Wno-"), std::string::npos);
    for (const std::string kind : {"tempo-row", "same-units", "play-time", "stream-full", "lf-comment"}) {
        SCOPED_TRACE(kind);
        EXPECT_NE(help.out.find(kind), std::string::npos);
        EXPECT_NE(manualText.find(kind), std::string::npos);
        EXPECT_NE(completionText.find("-Wno-" + kind), std::string::npos);
    }
}

}  // namespace
}  // namespace tone
