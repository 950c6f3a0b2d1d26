#pragma once
// tonekit's command line: a command word, its files and the options, parsed
// with getopt_long so that options may stand anywhere before "--" and take
// their usual short and long forms.

#include <expected>
#include <string>
#include <vector>

#include "report/warning_kind.h"

namespace tone::kit {

enum class Command { Mml2snd, Snd2mml, Play, Check, Info, Verify, Normalize, Render, Watch, Lsp, Import };

struct Invocation {
    enum class Request { Run, Help, Version };
    Request request = Request::Run;
    Command command = Command::Mml2snd;
    std::vector<std::string> files;

    bool play = false;        // --play: play each new MIDI file
    bool device = false;      // --device: play or render the handheld's timing
    bool force = false;       // -f: snd2mml replaces an existing MML file
    bool quiet = false;       // -q: no success lines
    bool noWarnings = false;  // -w
    WarningKinds silenced;    // -Wno-KIND, one kind each
    bool silencing = false;   // some -Wno-KIND was given
    bool strict = false;      // --strict: a warning counts as a fault
    bool json = false;        // --json: info and check for scripts and editors
    bool checkOnly = false;   // --check: normalize reports without writing
    std::string outputDir;    // -o DIR of mml2snd and snd2mml
    std::string outputFile;   // -o FILE of render
    std::string stdinName;    // --stdin-name: the name of check's text on "-"
    bool stdinNamed = false;

    // import's choices, as given; the command reads them.
    bool list = false;     // --list: the tracks and channels, nothing written
    bool convert = false;  // --convert: the SND and MIDI files of the text too
    std::string track, channel, voice, transpose, quantize, part;
};

// The invocation, or the text of a usage error.
std::expected<Invocation, std::string> parseCommandLine(int argc, char** argv);

}  // namespace tone::kit
