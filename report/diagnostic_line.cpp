/*
 * Composes the lines shown for a file, from a path, an optional place, a severity and a text. The
 * overload that takes an Error picks the form by the error's kind, gets the wording from
 * errorMessage and the bracket from errorNumberTag, then hands both to one of the two plain
 * overloads. The path goes through displayPath in those two alone, so callers pass it raw.
 */
#include "report/diagnostic_line.h"

#include <algorithm>

#include "common/cp932.h"
#include "common/number_text.h"
#include "common/system_reason.h"
#include "common/texts.h"

namespace tone {

namespace {

// The replacement comes after the conversion: in UTF-8 a byte equal to CR is always a CR, never
// part of a longer character.
std::string oneLine(std::string_view cp932) {
    std::string text = cp932ToUtf8(cp932);
    std::replace(text.begin(), text.end(), '\r', ' ');
    return text;
}

}  // namespace

std::string diagnosticLine(std::string_view path, TextPlace at, std::string_view severity, std::string_view text) {
    std::string line = displayPath(path);
    line.append(":").append(std::to_string(at.line)).append(":").append(std::to_string(at.column));
    line.append(": ").append(severity).append(": ").append(text);
    return line;
}

std::string diagnosticLine(std::string_view path, std::string_view severity, std::string_view text) {
    std::string line = displayPath(path);
    line.append(": ").append(severity).append(": ").append(text);
    return line;
}

std::string errorMessage(const Error& error) {
    switch (error.kind) {
        case Error::Kind::Mml: return oneLine(displayErrorText(error));
        case Error::Kind::Snd:
            // Both stream positions are added after the message, as an Snd error has no line or
            // column to put in front.
            return oneLine(displayErrorText(error)) + " (" + cp932ToUtf8(texts::kReportStream0) +
                   numberToText(error.pos0()) + ", " + cp932ToUtf8(texts::kReportStream1) + numberToText(error.pos1()) +
                   ")";
        case Error::Kind::System: {
            std::string text(runStepTexts(error.step).line);
            // Without a reason from the system the text is the step alone, with no colon left
            // hanging.
            if (const std::string reason = systemReason(error); !reason.empty()) text.append(": ").append(reason);
            return text;
        }
    }
    return {};
}

std::string errorNumberTag(const Error& error) {
    if (error.kind == Error::Kind::System) return {};
    return "[error " + std::to_string(error.number) + "]";
}

std::string diagnosticLine(std::string_view sourcePath, const Error& error) {
    switch (error.kind) {
        case Error::Kind::Mml:
            return diagnosticLine(sourcePath, TextPlace{error.line(), error.column()}, "error",
                                  errorMessage(error) + " " + errorNumberTag(error));
        case Error::Kind::Snd:
            return diagnosticLine(sourcePath, "error", errorMessage(error) + " " + errorNumberTag(error));
        case Error::Kind::System:
            // The view points into `error`, which outlives the call; the cast gives both branches
            // one type without copying the path.
            return diagnosticLine(error.path.empty() ? sourcePath : std::string_view(error.path), "error",
                                  errorMessage(error));
    }
    return {};
}

}  // namespace tone
