/*
 * Turns argc and argv into an Invocation, or into a line of text saying why they are refused;
 * nothing is printed and the process is not ended here. parseCommandLine first lets getopt_long
 * record the options, then takes the first operand as the command and the rest as files. Only then
 * can checkOptions and checkFiles hold what was recorded against that command, since options may
 * stand before its name. getopt_long keeps its place in the globals optind, optarg and optopt,
 * which the parser and the refusal texts read, so two parses must not run at once.
 */
#include "tonekit/command_line.h"

#include <getopt.h>

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>
#include <vector>

namespace tone::kit {

namespace {

// Codes of the long options that have no short form.
enum LongOnly : int {
    // Starts above the range of a char, so that no code here can equal a short option's letter in
    // the parser's switch.
    kPlay = 256,
    kDevice,
    kStrict,
    kJson,
    kCheck,
    // Both long forms of -o have codes of their own, though they store the same value: the parser
    // must later tell which form was typed, to refuse the one that does not fit the command.
    kOutputDir,
    kOutputFile,
    kStdinName,
    kList,
    kConvert,
    kTrack,
    kChannel,
    kVoice,
    kTranspose,
    kQuantize,
    kPart,
};

// The null flag pointers make getopt_long return the last column. Options with a short form give
// its letter, so both spellings reach one case. The all-null entry ends the table for getopt_long
// and counts towards the 22. A new option needs a row here, a case in parseCommandLine and a rule
// in checkOptions.
constexpr std::array<option, 22> kOptions{{
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {"output-dir", required_argument, nullptr, kOutputDir},
    {"output", required_argument, nullptr, kOutputFile},
    {"force", no_argument, nullptr, 'f'},
    {"quiet", no_argument, nullptr, 'q'},
    {"no-warnings", no_argument, nullptr, 'w'},
    {"play", no_argument, nullptr, kPlay},
    {"device", no_argument, nullptr, kDevice},
    {"strict", no_argument, nullptr, kStrict},
    {"json", no_argument, nullptr, kJson},
    {"check", no_argument, nullptr, kCheck},
    {"stdin-name", required_argument, nullptr, kStdinName},
    {"list", no_argument, nullptr, kList},
    {"convert", no_argument, nullptr, kConvert},
    {"track", required_argument, nullptr, kTrack},
    {"channel", required_argument, nullptr, kChannel},
    {"voice", required_argument, nullptr, kVoice},
    {"transpose", required_argument, nullptr, kTranspose},
    {"quantize", required_argument, nullptr, kQuantize},
    {"part", required_argument, nullptr, kPart},
    {nullptr, 0, nullptr, 0},
}};

// Read in both directions: name to Command when parsing, Command to name in nameOf for the
// messages. A new command needs a row here and a case in takenBy.
constexpr std::array<std::pair<std::string_view, Command>, 11> kCommands{{
    {"mml2snd", Command::Mml2snd},
    {"snd2mml", Command::Snd2mml},
    {"play", Command::Play},
    {"check", Command::Check},
    {"info", Command::Info},
    {"verify", Command::Verify},
    {"normalize", Command::Normalize},
    {"render", Command::Render},
    {"watch", Command::Watch},
    {"lsp", Command::Lsp},
    {"import", Command::Import},
}};

std::string_view nameOf(Command command) {
    for (const auto& [name, value] : kCommands)
        if (value == command) return name;
    return "";
}

// The options that each command takes; any other is a usage error, so a
// mistyped command line never silently does something else.
struct Taken {
    // takenBy fills these by position, so a field added or moved here shifts the meaning of its
    // rows. noWarnings covers -Wno-KIND as well as -w; outputDir and outputFile say whether -o
    // names a folder or a file.
    bool play, device, force, quiet, noWarnings, strict, json, checkOnly, outputDir, outputFile;
};

// Each row follows the field order of Taken. Render's, for example, has true in places 2, 4 and
// 10: --device, --quiet and an output file.
constexpr Taken takenBy(Command command) {
    switch (command) {
        case Command::Mml2snd: return {true, true, false, true, true, true, false, false, true, false};
        case Command::Snd2mml: return {true, true, true, true, false, false, false, false, true, false};
        case Command::Play: return {false, true, false, false, false, false, false, false, false, false};
        case Command::Check: return {false, false, false, true, true, true, true, false, false, false};
        case Command::Info: return {false, false, false, false, false, false, true, false, false, false};
        case Command::Verify: return {false, false, false, true, false, false, false, false, false, false};
        case Command::Normalize: return {false, false, false, true, false, false, false, true, false, false};
        case Command::Render: return {false, true, false, true, false, false, false, false, false, true};
        // A save has no exit status for --strict to set.
        case Command::Watch: return {true, true, false, false, true, false, false, false, false, false};
        case Command::Lsp: return {};
        case Command::Import: return {false, false, true, true, true, true, false, false, true, false};
    }
    // A command without a case ends here with every field false, so it would refuse the options
    // listed in Taken.
    return {};
}

// `output` is the form of -o given (-o, --output-dir or --output), or empty.
std::expected<void, std::string> checkOptions(const Invocation& invocation, std::string_view output) {
    const Taken taken = takenBy(invocation.command);
    const std::string command(nameOf(invocation.command));
    // Builds the refusal under the command's name, such as "play takes no --force". The checks
    // below return at the first misfit, so one option is reported at a time.
    const auto refuse = [&](std::string_view option) -> std::expected<void, std::string> {
        return std::unexpected(command + " takes no " + std::string(option));
    };
    if (invocation.play && !taken.play) return refuse("--play");
    if (invocation.device && !taken.device) return refuse("--device");
    if (invocation.force && !taken.force) return refuse("--force");
    if (invocation.quiet && !taken.quiet) return refuse("--quiet");
    if (invocation.noWarnings && !taken.noWarnings) return refuse("--no-warnings");
    if (invocation.silencing && !taken.noWarnings) return refuse("-Wno-KIND");
    if (invocation.strict && !taken.strict) return refuse("--strict");
    if (invocation.json && !taken.json) return refuse("--json");
    if (invocation.checkOnly && !taken.checkOnly) return refuse("--check");
    // Only check reads a text from standard input.
    if (invocation.stdinNamed && invocation.command != Command::Check) return refuse("--stdin-name");
    // Passes if the command has either kind of output. Whether the long form typed is the right
    // one of the two is settled in parseCommandLine.
    if (!output.empty() && !taken.outputDir && !taken.outputFile) return refuse(output);
    // Import's own options have no fields in Taken, as no other command shares them; this one loop
    // refuses them everywhere else. The first pair is spelled out so that the list's element type
    // can be deduced.
    if (invocation.command != Command::Import) {
        for (const auto& [given, name] : {std::pair{invocation.list, "--list"},
                                          {invocation.convert, "--convert"},
                                          {!invocation.track.empty(), "--track"},
                                          {!invocation.channel.empty(), "--channel"},
                                          {!invocation.voice.empty(), "--voice"},
                                          {!invocation.transpose.empty(), "--transpose"},
                                          {!invocation.quantize.empty(), "--quantize"},
                                          {!invocation.part.empty(), "--part"}})
            if (given) return refuse(name);
    }
    // These three commands play only on request, so a device alone would have no use. Play and
    // render also take --device, but need no --play beside it.
    if (invocation.device &&
        (invocation.command == Command::Mml2snd || invocation.command == Command::Snd2mml ||
         invocation.command == Command::Watch) &&
        !invocation.play)
        return std::unexpected("--device needs --play with " + command);
    // With the warnings silenced, --strict would find none to act on. Silencing single kinds with
    // -Wno-KIND still goes with --strict.
    if (invocation.noWarnings && invocation.strict) return std::unexpected("-w and --strict exclude each other");
    return {};
}

// Relies on checkOptions having passed: --stdin-name has by then been refused for commands other
// than check.
std::expected<void, std::string> checkFiles(const Invocation& invocation) {
    const std::string command(nameOf(invocation.command));
    const std::size_t count = invocation.files.size();
    switch (invocation.command) {
        case Command::Play:
        case Command::Render:
        case Command::Watch:
            if (count != 1) return std::unexpected(command + " takes exactly one FILE");
            return {};
        case Command::Lsp:
            if (count != 0) return std::unexpected("lsp takes no FILE: the editor sends the text");
            return {};
        default: break;
    }
    if (count == 0) return std::unexpected(command + " needs at least one FILE");
    // Counts files named exactly "-"; a path such as ./- is an ordinary file. A second one is
    // refused for check because the first reading uses the stream up.
    const auto dashes = std::count(invocation.files.begin(), invocation.files.end(), "-");
    if (dashes > 1 && invocation.command == Command::Check)
        return std::unexpected("- stands for standard input once only");
    if (invocation.stdinNamed && dashes == 0) return std::unexpected("--stdin-name names the text of -: give - too");
    // stdinNamed is kept apart from the name so that an empty name can be told from none. Let
    // through, it would be checked as if the option were absent: as MML, shown as <stdin>.
    if (invocation.stdinNamed && invocation.stdinName.empty())
        return std::unexpected("--stdin-name needs a name that is not empty");
    return {};
}

// The option getopt_long stopped at: a long one as written, up to any "=",
// or the one letter of a short one, also inside a cluster such as -qz.
std::string shownOption(std::string_view argument) {
    // "--quiet=3" gives "--quiet"; without a "=", find returns npos and substr keeps the whole
    // argument.
    if (argument.starts_with("--")) return std::string(argument.substr(0, argument.find('=')));
    return std::string("-") + static_cast<char>(::optopt);
}

// Why getopt_long refused `argument`, in its own terms: a long option
// given an argument that it takes none of, a prefix of several long
// options, or an option that there is not.
std::string refusalOf(std::string_view argument) {
    const std::string shown = shownOption(argument);
    if (argument.starts_with("--")) {
        const std::string_view name = std::string_view(shown).substr(2);
        // Repeats getopt_long's matching by prefix, as its return code does not tell these
        // refusals apart. "--qu" finds quiet and quantize and is ambiguous; "--qui=3" finds quiet
        // alone, so the "=" must be what was refused.
        std::vector<std::string> matches;
        for (const option& each : kOptions) {
            // The closing entry has no name, and comparing with a null pointer would be undefined.
            if (each.name == nullptr) continue;
            // An exact name wins over longer ones that begin with it, as --output does over
            // --output-dir, and drops the matches gathered so far.
            if (name == each.name) {
                matches = {each.name};
                break;
            }
            if (std::string_view(each.name).starts_with(name)) matches.push_back(each.name);
        }
        if (matches.size() > 1) {
            std::string text = "option '" + shown + "' is ambiguous; possibilities:";
            for (const std::string& match : matches) text += " '--" + match + "'";
            return text;
        }
        if (matches.size() == 1 && argument.find('=') != std::string_view::npos)
            return "option '--" + matches.front() + "' doesn't allow an argument";
    }
    return "unknown option '" + shown + "'";
}

// The kind of -Wno-KIND.
std::expected<WarningKind, std::string> silencedKind(std::string_view argument) {
    // For -Wno-KIND getopt_long hands over "no-KIND"; the three characters cut off are "no-". A
    // missing prefix and an unknown kind both fall through to the message listing the kinds.
    if (argument.starts_with("no-"))
        if (const auto kind = warningKindNamed(argument.substr(3))) return *kind;
    std::string kinds;
    for (const WarningKind kind : kWarningKinds)
        kinds += (kinds.empty() ? "" : ", ") + std::string(warningKindName(kind));
    return std::unexpected("unknown warning option '-W" + std::string(argument) + "': -Wno-KIND takes one of " + kinds);
}

}  // namespace

std::expected<Invocation, std::string> parseCommandLine(int argc, char** argv) {
    Invocation invocation;
    // Held back until the command is known, which decides whether it becomes outputDir or
    // outputFile. outputGiven tells an empty name from no -o at all.
    std::string output;
    bool outputGiven = false;
    int outputForm = 'o';  // -o, --output-dir or --output
    ::opterr = 0;          // the messages below say it in tonekit's words
    ::optind = 1;
    for (;;) {
        // The leading ":" makes getopt_long return ':' for a missing argument, which otherwise
        // would come back as '?' like an unknown option.
        const int code = ::getopt_long(argc, argv, ":hVo:fqwW:", kOptions.data(), nullptr);
        if (code == -1) break;
        switch (code) {
            // The break leaves only the switch, so parsing goes on: a bad option after --help is
            // still refused, and of --help and --version the last one counts.
            case 'h': invocation.request = Invocation::Request::Help; break;
            case 'V': invocation.request = Invocation::Request::Version; break;
            case 'o':
            case kOutputDir:
            case kOutputFile:
                // When the output is given more than once, in whichever form, the last name and
                // its form replace the earlier ones.
                output = ::optarg;
                outputGiven = true;
                outputForm = code;
                break;
            case 'f': invocation.force = true; break;
            case 'q': invocation.quiet = true; break;
            case 'w': invocation.noWarnings = true; break;
            case 'W':
                if (auto silenced = silencedKind(::optarg)) {
                    // Kinds add up over repeated -W options.
                    invocation.silenced.add(*silenced);
                    invocation.silencing = true;
                    break;
                } else {
                    return std::unexpected(silenced.error());
                }
            case kPlay: invocation.play = true; break;
            case kDevice: invocation.device = true; break;
            case kStrict: invocation.strict = true; break;
            case kJson: invocation.json = true; break;
            case kCheck: invocation.checkOnly = true; break;
            case kStdinName:
                invocation.stdinName = ::optarg;
                invocation.stdinNamed = true;
                break;
            case kList: invocation.list = true; break;
            case kConvert: invocation.convert = true; break;
            case kTrack: invocation.track = ::optarg; break;
            case kChannel: invocation.channel = ::optarg; break;
            case kVoice: invocation.voice = ::optarg; break;
            case kTranspose: invocation.transpose = ::optarg; break;
            case kQuantize: invocation.quantize = ::optarg; break;
            case kPart: invocation.part = ::optarg; break;
            case ':': return std::unexpected("option '" + shownOption(argv[::optind - 1]) + "' needs an argument");
            default: return std::unexpected(refusalOf(argv[::optind - 1]));
        }
    }
    // Help and version need no command, so they return before one is asked for and before the
    // checks.
    if (invocation.request != Invocation::Request::Run) return invocation;

    // By default getopt_long moves the operands behind the options as it scans, so from optind on
    // only operands remain, even for "check song.mml --json".
    std::vector<std::string> operands(argv + ::optind, argv + argc);
    if (operands.empty()) return std::unexpected("no command given");
    bool known = false;
    for (const auto& [name, command] : kCommands)
        if (operands.front() == name) {
            invocation.command = command;
            known = true;
        }
    if (!known) return std::unexpected("unknown command '" + operands.front() + "'");
    operands.erase(operands.begin());
    invocation.files = std::move(operands);

    const std::string_view outputShown = !outputGiven                ? ""
                                         : outputForm == kOutputDir  ? "--output-dir"
                                         : outputForm == kOutputFile ? "--output"
                                                                     : "-o";
    // The options come first: checkFiles and the choice of output below both build on what this
    // has ruled out.
    if (auto checked = checkOptions(invocation, outputShown); !checked) return std::unexpected(checked.error());
    if (auto checked = checkFiles(invocation); !checked) return std::unexpected(checked.error());
    if (outputGiven) {
        // checkOptions has let through only commands with one kind of output, so false means a
        // file. A plain -o fits either kind; "render --output-dir x" is refused here.
        const bool toFolder = takenBy(invocation.command).outputDir;
        if ((outputForm == kOutputDir && !toFolder) || (outputForm == kOutputFile && toFolder))
            return std::unexpected(std::string(nameOf(invocation.command)) + " takes no " +
                                   (outputForm == kOutputDir ? "--output-dir" : "--output"));
        if (output.empty()) return std::unexpected("-o needs a name that is not empty");
        // The synthesizer writes its WAV file by name, and a file named "-"
        // would be taken for standard output by anyone reading the line.
        if (!toFolder && output == "-")
            return std::unexpected(
                "render writes a WAV file, not standard output: name the file (./- for one named -)");
        (toFolder ? invocation.outputDir : invocation.outputFile) = std::move(output);
    }
    return invocation;
}

}  // namespace tone::kit
