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

std::expected<std::string, std::size_t> utf8ToCp932(std::string_view utf8) {
    iconv_t converter = ::iconv_open("CP932", "UTF-8");
    if (converter == reinterpret_cast<iconv_t>(-1)) return std::unexpected(std::size_t{0});
    std::string cp932;
    char buffer[256];
    char* in = const_cast<char*>(utf8.data());
    std::size_t inLeft = utf8.size();
    while (inLeft > 0) {
        char* out = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t result = ::iconv(converter, &in, &inLeft, &out, &outLeft);
        cp932.append(buffer, static_cast<std::size_t>(out - buffer));
        if (result == static_cast<std::size_t>(-1) && errno != E2BIG) {
            ::iconv_close(converter);
            return std::unexpected(static_cast<std::size_t>(in - utf8.data()));
        }
    }
    ::iconv_close(converter);
    return cp932;
}

}  // namespace tone
