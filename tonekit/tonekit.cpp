/*
 * Turns the command line into one request and returns its exit status. A parse error ends in
 * usageError before any command starts, and help and version are answered before the command is
 * looked at. The commands then receive the same parsed invocation; play, render and watch are
 * wrapped in runOneFile for their first file.
 */
#include <cstdio>

#include "shell/exit_status.h"
#include "tonekit/each_file.h"
#include "tonekit/commands.h"
#include "tonekit/console.h"
#include "tonekit/help_text.h"

namespace tone::kit {

namespace {

// Lines that each end in a newline.
void printLines(std::string_view text) {
    // With "a\nb\n" the newlines are found at 1 and 3, giving "a" and "b"; the search from 4 then
    // finds none. Text after the last newline would not be printed.
    for (std::size_t start = 0, end = 0; (end = text.find('\n', start)) != std::string_view::npos; start = end + 1)
        printLine(stdout, text.substr(start, end - start));
}

}  // namespace

int runTonekit(int argc, char** argv) {
    const auto invocation = parseCommandLine(argc, argv);
    if (!invocation) return usageError(invocation.error());
    switch (invocation->request) {
        // Line by line, so that a failed write is noted with its reason,
        // whatever the text's size against the stream's buffer.
        case Invocation::Request::Help: printLines(usageText()); return kExitNormal;
        case Invocation::Request::Version: printLines(versionText()); return kExitNormal;
        case Invocation::Request::Run: break;
    }
    switch (invocation->command) {
        case Command::Mml2snd:
        case Command::Snd2mml: return runConvert(*invocation);
        case Command::Play:
            // The lambda ignores the name it is handed, because the command takes its file from
            // the invocation.
            return runOneFile(invocation->files.front(), [&](const std::string&) { return runPlay(*invocation); });
        case Command::Check: return runCheck(*invocation);
        case Command::Info: return runInfo(*invocation);
        case Command::Verify: return runVerify(*invocation);
        case Command::Normalize: return runNormalize(*invocation);
        case Command::Render:
            return runOneFile(invocation->files.front(), [&](const std::string&) { return runRender(*invocation); });
        case Command::Watch:
            return runOneFile(invocation->files.front(), [&](const std::string&) { return runWatch(*invocation); });
        case Command::Lsp: return runLsp(*invocation);
        case Command::Import: return runImport(*invocation);
    }
    // Reached only if `command` holds none of the values above, since each case returns.
    return kExitRuntimeFailure;
}

}  // namespace tone::kit
