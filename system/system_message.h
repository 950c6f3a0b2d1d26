#pragma once
// The operating system's own words for a run-time failure, which the
// run-time box shows under the box's own text: in the user's language where
// the system has its messages in it, otherwise in English. Windows gives the
// message of its error code (or of the code that stands for the errno);
// Linux the C library's message for errno in the language that LC_ALL,
// LC_MESSAGES or LANG name, where that locale is installed. CP932, as every
// box text is; a message that CP932 cannot hold is given in English.
//
// The diagnostic lines of tonekit stay in English (common/run_step.h).

#include <string>

#include "common/error.h"

namespace tone {

// Empty for an error that is no System one, or one without an errno.
std::string systemMessage(const Error& error);

}  // namespace tone
