/*
 * Drives the scan: run() takes the text line by line, and scanLine() hands each command byte to
 * dispatch(), whose handlers move the cursor on. A handler that returns false has stored its error
 * through fail(), and that ends both loops. linesDone_ and pos_ must keep step with the input,
 * since error places are made from them.
 */
#include "mml/mml_scanner.h"

#include <string>

#include "common/number_text.h"
#include "common/texts.h"

namespace tone {

namespace {

constexpr bool isCommentStarter(int byte) { return byte == ';' || byte == '\'' || byte == '*'; }

}  // namespace

MmlScanner::MmlScanner(ByteSource& source, MmlEventReceiver& snd, MmlEventReceiver& midi, ReadProgress& progress,
                       MmlEventWatcher* watcher)
    : input_(source), snd_(snd), midi_(midi), progress_(progress), watcher_(watcher) {}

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
            // A lone line feed does not end a comment: the text up to the next carriage return is
            // skipped with it.
            input_.skipPast(kCarriageReturn);
            if (input_.peek() == kLineFeed) input_.skip(1);
            ++linesDone_;
        } else if (first == kCarriageReturn) {
            skipLineEnd();
        } else if (!scanLine()) {
            break;
        }
    }
    // A failed read looks like the end of the text and can itself bring about an MML fault, so it
    // is reported first.
    if (input_.failure()) return std::unexpected(*input_.failure());
    if (error_) return std::unexpected(std::move(*error_));
    midi_.end();
    snd_.end();
    return {};
}

bool MmlScanner::scanLine() {
    do {
        if (!dispatch(lineByte())) return false;
        progress_.commandRead(pos_);
    } while (lineByte() != kLineEnd);
    progress_.lineRead(pos_);
    pos_ = 0;
    skipLineEnd();
    return true;
}

bool MmlScanner::fail(int number, std::string_view text) {
    // Both counters start at 0: after "T3" pos_ is 2, so the bad tempo is reported at column 3.
    error_ = Error::mml(number, std::string(text), linesDone_ + 1, pos_ + 1);
    return false;
}

bool MmlScanner::failIllegalCharacter(int byte) {
    std::string text(texts::kMmlIllegalCharacter);
    text += static_cast<char>(byte);
    text += ']';
    return fail(error_number::kIllegal, text);
}

bool MmlScanner::failWithValue(int number, std::string_view text, std::string_view label, float value) {
    std::string full(text);
    full += '\r';
    full += label;
    full += numberToText(value);
    return fail(number, full);
}

}  // namespace tone
