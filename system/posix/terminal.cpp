/*
 * Asks isatty about standard error; a pipe or a file gives false.
 */
#include "system/terminal.h"

#include <unistd.h>

namespace tone {

bool standardErrorIsTerminal() { return ::isatty(STDERR_FILENO) == 1; }

}  // namespace tone
