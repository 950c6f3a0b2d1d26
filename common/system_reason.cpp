#include "common/system_reason.h"

#include <cstring>

namespace tone {

// A system whose failures are errno alone: the C library's text, which
// the programs' C locale keeps in English.
std::string systemReason(int errnoValue, std::uint32_t) {
    if (errnoValue == 0) return {};
    return std::strerror(errnoValue);
}

std::string systemReason(const Error& error) {
    if (error.kind != Error::Kind::System) return {};
    return systemReason(error.number, error.systemCode);
}

}  // namespace tone
