#pragma once
// The report of an error that ends a run, in a message box owned by the main
// window. A fault in the MML or SND text gets the error report; a file that
// could not be read or written gets the run-time error report, which names
// the failing step and the system's reason.

#include <string>

#include "common/error.h"
#include "platform/desktop.h"

namespace tone {

// The box's text: reportText with, for a run-time failure, the system's
// reason in the user's language (system/system_message.h).
std::string reportBoxText(const Error& error);

// Shows the box and returns the exit status of the program.
int reportError(Platform& platform, const Error& error);

// kExitSourceError for a fault in the text, kExitRuntimeFailure for the rest.
int exitStatusOf(const Error& error);

}  // namespace tone
