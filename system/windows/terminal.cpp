/*
 * Asks the C runtime whether standard error is a character device.
 */
#include "system/terminal.h"

#include <io.h>

#include <cstdio>

namespace tone {

bool standardErrorIsTerminal() { return ::_isatty(::_fileno(stderr)) != 0; }

}  // namespace tone
