/*
 * Tests standard error's own descriptor, so redirecting standard output changes nothing.
 */
#include "tonekit/terminal.h"

#include <unistd.h>

namespace tone::kit {

bool standardErrorIsTerminal() { return ::isatty(STDERR_FILENO) == 1; }

}  // namespace tone::kit
