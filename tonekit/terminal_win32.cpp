/*
 * Compares with zero because _isatty reports a character device by any nonzero value.
 */
#include <io.h>

#include <cstdio>

#include "tonekit/terminal.h"

namespace tone::kit {

bool standardErrorIsTerminal() { return ::_isatty(::_fileno(stderr)) != 0; }

}  // namespace tone::kit
