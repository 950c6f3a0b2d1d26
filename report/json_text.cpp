/*
 * Writes strings as JSON, keeping the output valid for input bytes of any kind. Text is decoded
 * one character at a time, and a name that is not UTF-8 is also given in hex.
 */
#include "report/json_text.h"

#include <cstdio>

#include "common/utf8.h"

namespace tone {

std::string jsonString(std::string_view text) {
    std::string quoted = "\"";
    while (!text.empty()) {
        const Utf8Character character = decodeUtf8(text);
        // A size of zero marks a byte that starts no valid character; dropping just that one keeps
        // the loop moving and lets decoding resume at the next.
        if (character.size == 0) {
            quoted += "\\ufffd";
            text.remove_prefix(1);
            continue;
        }
        const char c = text.front();
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (character.code < 0x20 || character.code == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(character.code));
            quoted += escaped;
        } else {
            quoted += text.substr(0, character.size);
        }
        text.remove_prefix(character.size);
    }
    return quoted + "\"";
}

std::string jsonFileFields(std::string_view path, std::string_view separator) {
    std::string fields = "\"file\": " + jsonString(path);
    if (isUtf8(path)) return fields;
    std::string hex;
    for (const char c : path) {
        char pair[3];
        // Without the cast a signed char such as 0xE9 would widen to ffffffe9 and be cut to "ff"
        // instead of "e9".
        std::snprintf(pair, sizeof pair, "%02x", static_cast<unsigned char>(c));
        hex += pair;
    }
    return fields + std::string(separator) + "\"fileBytes\": \"" + hex + "\"";
}

}  // namespace tone
