#include "mml/mml_scanner.h"

#include <string>

#include "common/number_text.h"
#include "common/texts.h"

namespace tone {

namespace {

constexpr bool isCommentStarter(int byte) { return byte == ';' || byte == '\'' || byte == '*'; }

}  // namespace

MmlScanner::MmlScanner(ByteSource& source, MmlEventReceiver& snd, MmlEventReceiver& midi, StatusReporter& status,
                       float progressStep, MmlEventWatcher* watcher)
    : input_(source),
      snd_(snd),
      midi_(midi),
      status_(status),
      watcher_(watcher),
      progressStep_(progressStep),
      progressBase_(2.0f * progressStep) {}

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

bool MmlScanner::fail(int number, std::string_view text) {
    error_ = Error::mml(number, std::string(text), linesDone_ + 1, pos_ + 1);
    return false;
}

bool MmlScanner::failIllegalCharacter(int byte) {
    std::string text(texts::kMmlIllegalCharacter);
    text += static_cast<char>(byte);
    text += ']';
    return fail(1, text);
}

bool MmlScanner::failWithValue(int number, std::string_view text, std::string_view label, float value) {
    std::string full(text);
    full += '\r';
    full += label;
    full += numberToText(value);
    return fail(number, full);
}

}  // namespace tone
