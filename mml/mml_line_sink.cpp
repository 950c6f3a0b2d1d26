/*
 * Gathers the lines in one growing string and always returns success.
 */
#include "mml/mml_line_sink.h"

namespace tone {

std::expected<void, Error> MmlTextBuffer::writeLine(std::string_view line) {
    text_ += line;
    text_ += "\r\n";
    return {};
}

}  // namespace tone
