#include "mml/mml_scanner.h"

#include <string>

#include "common/texts.h"

namespace tone {

namespace {

constexpr int kCarriageReturn = 13;
constexpr int kLineFeed = 10;

constexpr bool isCommentStarter(int byte) { return byte == ';' || byte == '\'' || byte == '*'; }

}  // namespace

MmlScanner::MmlScanner(ByteSource& source, MmlEventReceiver& snd, MmlEventReceiver& midi, StatusReporter& status,
                       float progressStep)
    : input_(source),
      snd_(snd),
      midi_(midi),
      status_(status),
      progressStep_(progressStep),
      progressBase_(2.0f * progressStep) {}

// Commands and note letters may be written in either case. Upper-casing the
// line would leave a Shift-JIS lead byte and the byte after it as they are;
// no command takes a lead byte, so the scan stops at the lead byte itself
// and never looks at the byte after it, and upper-casing each byte as it is
// looked at gives the same result.
int MmlScanner::lineByte() {
    const int byte = input_.peek();
    if (byte == kCarriageReturn || byte == MmlInput::kEnd) return kLineEnd;
    return byte >= 'a' && byte <= 'z' ? byte - ('a' - 'A') : byte;
}

int MmlScanner::lineByteAfterNext() {
    if (lineByte() == kLineEnd) return kLineEnd;
    const int byte = input_.peek(1);
    if (byte == kCarriageReturn || byte == MmlInput::kEnd) return kLineEnd;
    return byte >= 'a' && byte <= 'z' ? byte - ('a' - 'A') : byte;
}

void MmlScanner::advance(std::size_t count) {
    input_.skip(count);
    pos_ += static_cast<std::int64_t>(count);
}

void MmlScanner::skipLineEnd() {
    if (input_.peek() == kCarriageReturn) input_.skip(1);
    if (input_.peek() == kLineFeed) input_.skip(1);
    ++linesDone_;
}

std::expected<void, Error> MmlScanner::run() {
    while (!input_.atEnd()) {
        // Only the first byte decides: a comment starter anywhere else, even
        // after spaces, is an illegal character.
        const int first = input_.peek();
        if (isCommentStarter(first)) {
            input_.skipPast(kCarriageReturn);
            if (input_.peek() == kLineFeed) input_.skip(1);
            ++linesDone_;
        } else if (first == kCarriageReturn) {
            skipLineEnd();
        } else if (!scanLine()) {
            break;
        }
    }
    if (input_.failure()) return std::unexpected(*input_.failure());
    if (error_) return std::unexpected(std::move(*error_));
    midi_.end();
    snd_.end();
    return {};
}

bool MmlScanner::scanLine() {
    do {
        if (!dispatch(lineByte())) return false;
        status_.fillProgress(20.0f + progressBase_ + static_cast<float>(pos_) * progressStep_);
    } while (lineByte() != kLineEnd);
    progressBase_ += static_cast<float>(pos_) * progressStep_;
    pos_ = 0;
    skipLineEnd();
    return true;
}

bool MmlScanner::dispatch(int byte) {
    switch (byte) {
        case ' ': advance(); return true;
        case 'T': return tempoCommand();
        case 'O': return octaveCommand();
        case 'L': return lengthCommand();
        case 'X': return xCommand();
        case '<': return octaveStep(-1.0f);
        case '>': return octaveStep(1.0f);
        case 'R': return restCommand();
        case 'C': case 'D': case 'E': case 'F': case 'G': case 'A': case 'B': return noteCommand(byte);
        default: break;
    }
    std::string text(texts::kMmlIllegalCharacter);
    text += static_cast<char>(byte);
    text += ']';
    return fail(1, std::move(text));
}

bool MmlScanner::fail(int number, std::string text) {
    error_ = Error::mml(number, std::move(text), linesDone_ + 1, pos_ + 1);
    return false;
}

bool MmlScanner::tooLarge(std::string_view text) { return fail(11, std::string(text)); }

}  // namespace tone
