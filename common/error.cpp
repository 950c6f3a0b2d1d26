/*
 * Builds the three kinds of error and turns them into text for people. The factories fill the
 * shared fields by kind, so first and second are line and column for Mml but stream positions for
 * Snd. reportText starts from displayErrorText and then branches on the kind, adding either the
 * path or the number and positions.
 */
#include "common/error.h"


#include "common/number_text.h"
#include "common/texts.h"

namespace tone {

Error Error::mml(int number, std::string text, std::int64_t line, std::int64_t column) {
    return Error{Kind::Mml, number, std::move(text), line, column, {}};
}

Error Error::snd(int number, std::string text, std::int64_t pos0, std::int64_t pos1) {
    return Error{Kind::Snd, number, std::move(text), pos0, pos1, {}};
}

// Undoes systemFailure: 0x50D becomes number 13 and systemCode 5. The text stays empty because
// displayErrorText takes a System error's wording from its step.
Error Error::system(RunStep step, int failure, std::string path) {
    const auto bits = static_cast<std::uint32_t>(failure);
    return Error{Kind::System, static_cast<int>(bits & 0xFFu), {}, 0, 0, std::move(path), step, bits >> kErrnoBits};
}

namespace {

bool showsAsItself(unsigned char byte) { return (byte >= 0x21 && byte <= 0x7E) || (byte >= 0xA1 && byte <= 0xDF); }

void appendHex(std::string& shown, unsigned char byte) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    shown += "\\x";
    shown += kHex[byte >> 4];
    shown += kHex[byte & 0x0F];
}

}  // namespace

std::string displayErrorText(const Error& error) {
    if (error.kind == Error::Kind::System) return std::string(runStepTexts(error.step).box);
    const std::string_view prefix = texts::kMmlIllegalCharacter;
    // The number alone does not settle it: the text must also be the prefix and exactly two more
    // bytes, which makes the read at prefix.size() below valid.
    const bool illegalCharacter = error.kind == Error::Kind::Mml && error.number == error_number::kIllegal &&
                                  error.text.size() == prefix.size() + 2 &&
                                  error.text.compare(0, prefix.size(), prefix) == 0;
    if (!illegalCharacter) return error.text;
    const auto byte = static_cast<unsigned char>(error.text[prefix.size()]);
    if (showsAsItself(byte)) return error.text;
    // The text is rebuilt rather than edited, so a tab (0x09) ends up as the prefix, \x09 and the
    // bracket.
    std::string shown(prefix);
    appendHex(shown, byte);
    shown += ']';
    return shown;
}

std::string displayPath(std::string_view path) {
    std::string shown;
    shown.reserve(path.size());
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        // Going byte by byte splits no CP932 character, as second bytes start at 0x40 and 0x7F is
        // not one of them.
        if (byte < 0x20 || byte == 0x7F) {
            appendHex(shown, byte);
        } else {
            shown += c;
        }
    }
    return shown;
}

std::string reportText(const Error& error, std::string_view systemMessage) {
    constexpr char CR = '\r';
    std::string report = displayErrorText(error);
    if (error.kind == Error::Kind::System) {
        report += CR;
        report += displayPath(error.path);
        if (!systemMessage.empty()) {
            report += CR;
            report += systemMessage;
        }
        return report;
    }
    const bool mml = error.kind == Error::Kind::Mml;
    report += CR;
    report += texts::kReportNumber;
    // The cast picks the integer overload; a plain int would be ambiguous between std::int64_t and
    // float. The space before the number comes from numberToText.
    report += numberToText(std::int64_t{error.number});
    report += CR;
    report += mml ? texts::kReportLine : texts::kReportStream0;
    report += numberToText(error.first);
    report += CR;
    report += mml ? texts::kReportColumn : texts::kReportStream1;
    report += numberToText(error.second);
    return report;
}

}  // namespace tone
