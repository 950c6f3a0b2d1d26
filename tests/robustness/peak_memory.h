#pragma once
// The peak resident memory of this process, and of a child that has ended.

#include <sys/resource.h>

namespace tone::test {

// In megabytes.
inline double peakResidentMegabytes(int who = RUSAGE_SELF) {
    rusage usage{};
    ::getrusage(who, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in kilobytes
}

}  // namespace tone::test
