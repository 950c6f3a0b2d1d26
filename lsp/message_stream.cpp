#include "lsp/message_stream.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstring>

namespace tone::lsp {

std::size_t StringInput::read(char* into, std::size_t count) {
    const std::size_t taken = std::min(count, bytes_.size() - at_);
    std::memcpy(into, bytes_.data() + at_, taken);
    at_ += taken;
    return taken;
}

namespace {

enum class LineEnd { Line, Empty, EndOfInput };

// One header line without its CR LF (a lone LF ends it too); a line longer
// than the limit is read to its end, keeping only its start.
LineEnd readHeaderLine(ByteInput& input, std::string& line, bool& cut) {
    line.clear();
    cut = false;
    for (;;) {
        const int byte = input.get();
        if (byte < 0) return LineEnd::EndOfInput;
        if (byte == '\n') break;
        if (line.size() < kMaxHeaderLine)
            line.push_back(static_cast<char>(byte));
        else
            cut = true;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line.empty() ? LineEnd::Empty : LineEnd::Line;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::size_t findIgnoringCase(std::string_view text, std::string_view lower) {
    if (text.size() < lower.size()) return std::string::npos;
    for (std::size_t at = 0; at + lower.size() <= text.size(); ++at)
        if (equalsIgnoringCase(text.substr(at, lower.size()), lower)) return at;
    return std::string::npos;
}

// Content-Length's value: decimal digits alone, with spaces around them.
// Any number past the limit reads as the limit plus one, so no digit string
// can overflow.
std::optional<std::size_t> contentLength(std::string_view value) {
    while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
    while (!value.empty() && value.back() == ' ') value.remove_suffix(1);
    if (value.empty()) return std::nullopt;
    std::size_t length = 0;
    for (const char digit : value) {
        if (digit < '0' || digit > '9') return std::nullopt;
        length = std::min(length * 10 + static_cast<std::size_t>(digit - '0'), kMaxContentLength + 1);
    }
    return length;
}

// The whole number as declared, for dropping that many bytes; digits past
// what a size holds make it the largest size.
std::optional<std::size_t> contentLengthDeclared(std::string_view value) {
    std::size_t length = 0;
    for (const char digit : value) {
        if (digit < '0' || digit > '9') continue;
        const auto value = static_cast<std::size_t>(digit - '0');
        if (length > (SIZE_MAX - value) / 10) return SIZE_MAX;
        length = length * 10 + value;
    }
    return length;
}

// Reads and drops `count` bytes; false at the end of the input.
bool skipBytes(ByteInput& input, std::size_t count) {
    std::array<char, 4096> scrap;
    while (count > 0) {
        const std::size_t taken = input.read(scrap.data(), std::min(count, scrap.size()));
        if (taken == 0) return false;
        count -= taken;
    }
    return true;
}

}  // namespace

ReadMessage readMessage(ByteInput& input, const std::function<void(const std::string&)>& tell) {
    ReadMessage message;
    std::optional<std::size_t> length;
    std::optional<std::size_t> declared;
    bool lengthTooLarge = false;
    bool broken = false;
    std::string line;
    int lines = 0;
    for (;;) {
        bool cut = false;
        const LineEnd end = readHeaderLine(input, line, cut);
        if (end == LineEnd::EndOfInput) {
            if (lines > 0 || !line.empty()) message.problems.push_back("the input ended inside a message header");
            message.endOfInput = true;
            return message;
        }
        if (end == LineEnd::Empty) {
            if (lines == 0) continue;  // blank lines between messages
            break;
        }
        ++lines;
        if (cut) {
            message.problems.push_back("a header line longer than " + std::to_string(kMaxHeaderLine) +
                                       " bytes was dropped");
            broken = true;
            continue;
        }
        if (lines > kMaxHeaderLines) {
            if (lines == kMaxHeaderLines + 1)
                message.problems.push_back("a header of more than " + std::to_string(kMaxHeaderLines) + " lines");
            broken = true;
            continue;
        }
        // The rest of a message whose Content-Length was too short runs on
        // into the next header: the header starts where its name does.
        if (const std::size_t name = findIgnoringCase(line, "content-length:");
            name != 0 && name != std::string::npos) {
            message.problems.push_back(std::to_string(name) + " bytes before a header were dropped");
            line.erase(0, name);
        }
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos) {
            message.problems.push_back("a header line without a colon: " + line.substr(0, 80));
            broken = true;
            continue;
        }
        const std::string_view name = std::string_view(line).substr(0, colon);
        if (!equalsIgnoringCase(name, "Content-Length")) continue;  // Content-Type and the like
        const auto value = contentLength(std::string_view(line).substr(colon + 1));
        if (!value) {
            message.problems.push_back("a Content-Length that is not a number: " + line.substr(0, 80));
            broken = true;
        } else if (*value > kMaxContentLength) {
            lengthTooLarge = true;
            declared = contentLengthDeclared(std::string_view(line).substr(colon + 1));
        } else {
            length = value;
        }
    }
    if (lengthTooLarge) {
        // Its bytes are dropped as they come, never held, so that the next
        // message is read from its own header.
        const std::string problem = "a message longer than " + std::to_string(kMaxContentLength) +
                                    " bytes was refused; its " + std::to_string(*declared) + " bytes are dropped";
        if (tell)
            tell(problem);
        else
            message.problems.push_back(problem);
        message.endOfInput = !skipBytes(input, *declared);
        return message;
    }
    if (!length) {
        if (!broken) message.problems.push_back("a message header without a Content-Length");
        return message;
    }
    std::string content(*length, '\0');
    const std::size_t taken = input.read(content.data(), content.size());
    if (taken < content.size()) {
        message.problems.push_back("the input ended " + std::to_string(content.size() - taken) +
                                   " bytes before the end of a message");
        message.endOfInput = true;
        return message;
    }
    if (broken) return message;
    message.content = std::move(content);
    return message;
}

std::string frameMessage(std::string_view content) {
    std::string framed = "Content-Length: " + std::to_string(content.size()) + "\r\n\r\n";
    framed += content;
    return framed;
}

}  // namespace tone::lsp
