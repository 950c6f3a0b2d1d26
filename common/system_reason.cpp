#include "common/system_reason.h"

#include <locale.h>

#include <cstring>

namespace tone {

// A system whose failures are errno alone: the C library's text in the C
// locale, English whatever locale the process or its user has.
std::string systemReason(int errnoValue, std::uint32_t) {
    if (errnoValue == 0) return {};
    locale_t c = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    if (c == static_cast<locale_t>(nullptr)) return std::strerror(errnoValue);
    std::string text = ::strerror_l(errnoValue, c);
    ::freelocale(c);
    return text;
}

std::string systemReason(const Error& error) {
    if (error.kind != Error::Kind::System) return {};
    return systemReason(error.number, error.systemCode);
}

}  // namespace tone
