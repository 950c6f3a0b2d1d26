#pragma once
// The reason that tonekit's lines give for a run-time failure, in English
// (UTF-8), whatever the user's language: the system's own text for its own
// code where it gave one (Windows' error codes: "The process cannot access
// the file because it is being used by another process." rather than the
// C runtime's "Permission denied" for a file held without sharing), else
// the C library's text for errno in the C locale. The one rule for every
// line that names a system failure; the run-time boxes speak the user's
// language instead (system/system_message.h), and fall back on this.
//
// Where the system has codes of its own, system/ gives this function
// (system/windows/system_reason.cpp); elsewhere common/system_reason.cpp.

#include <cstdint>
#include <string>

#include "common/error.h"

namespace tone {

// Empty for a failure without an errno or a code of the system's own.
std::string systemReason(int errnoValue, std::uint32_t systemCode = 0);

// The reason of a System error; empty for the other kinds.
std::string systemReason(const Error& error);

}  // namespace tone
