#include <cstdio>

#include "shell/exit_status.h"
#include "tonekit/commands.h"
#include "tonekit/console.h"
#include "tonekit/help_text.h"

namespace tone::kit {

int runTonekit(int argc, char** argv) {
    const auto invocation = parseCommandLine(argc, argv);
    if (!invocation) return usageError(invocation.error());
    switch (invocation->request) {
        case Invocation::Request::Help: {
            const std::string text = usageText();
            std::fwrite(text.data(), 1, text.size(), stdout);
            return kExitNormal;
        }
        case Invocation::Request::Version: {
            const std::string text = versionText();
            std::fwrite(text.data(), 1, text.size(), stdout);
            return kExitNormal;
        }
        case Invocation::Request::Run: break;
    }
    switch (invocation->command) {
        case Command::Mml2snd:
        case Command::Snd2mml: return runConvert(*invocation);
        case Command::Play: return runPlay(*invocation);
        case Command::Check: return runCheck(*invocation);
        case Command::Info: return runInfo(*invocation);
        case Command::Verify: return runVerify(*invocation);
        case Command::Normalize: return runNormalize(*invocation);
        case Command::Render: return runRender(*invocation);
        case Command::Watch: return runWatch(*invocation);
        case Command::Lsp: return runLsp(*invocation);
    }
    return kExitRuntimeFailure;
}

}  // namespace tone::kit
