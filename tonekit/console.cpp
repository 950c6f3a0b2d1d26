#include "tonekit/console.h"

#include "shell/exit_status.h"

namespace tone::kit {

void printLine(std::FILE* stream, std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

int usageError(std::string_view message) {
    std::fprintf(stderr, "tonekit: %.*s\nTry 'tonekit --help'.\n", static_cast<int>(message.size()),
                 message.data());
    return kExitRuntimeFailure;
}

}  // namespace tone::kit
