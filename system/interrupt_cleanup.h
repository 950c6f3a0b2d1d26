#pragma once
// Temporary files that an interrupted run removes. An output being written
// may have a name in its folder before it replaces its target (always, on a
// file system that has no files without names); when the process is ended by
// SIGINT, SIGTERM or SIGHUP (on Windows: Ctrl+C, Ctrl+Break or its console
// closed), those names are removed before it ends as it would have. Earlier
// outputs are never touched: they are replaced only by a complete file, in
// one rename.
//
// On POSIX systems the names are kept in a small table of fixed size that
// the signal handler reads without allocating; a name that does not fit is
// simply not removed.

#include <string>

namespace tone {

// Installs the handler for SIGINT, SIGTERM and SIGHUP (a signal the process
// was started with ignored stays ignored), or Windows' console control
// handler. The programs call it at start-up.
void removeTemporariesOnInterrupt();

// The name now exists, or no longer needs removing.
void rememberTemporary(const std::string& path);
void forgetTemporary(const std::string& path);

}  // namespace tone
