#include "common/cp932.h"

#include <iconv.h>

#include <cerrno>

namespace tone {

std::string cp932ToUtf8(std::string_view cp932) {
    iconv_t converter = ::iconv_open("UTF-8", "CP932");
    if (converter == reinterpret_cast<iconv_t>(-1)) return std::string(cp932);
    std::string utf8;
    char buffer[256];
    char* in = const_cast<char*>(cp932.data());
    std::size_t inLeft = cp932.size();
    while (inLeft > 0) {
        char* out = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t result = ::iconv(converter, &in, &inLeft, &out, &outLeft);
        utf8.append(buffer, static_cast<std::size_t>(out - buffer));
        if (result == static_cast<std::size_t>(-1) && errno != E2BIG) {
            // EILSEQ or EINVAL: a byte that starts no character here.
            ++in;
            --inLeft;
        }
    }
    ::iconv_close(converter);
    return utf8;
}

}  // namespace tone
