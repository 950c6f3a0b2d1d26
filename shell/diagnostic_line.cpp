/*
 * Builds the text of one line, in UTF-8 and without a line end, and leaves the printing to the
 * caller. The error's kind decides the form and which of its fields are read. Paths go through
 * displayPath, CP932 texts through cp932ToUtf8, and numbers through plainNumber wherever a leading
 * space would disturb the form.
 */
#include "shell/diagnostic_line.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "common/cp932.h"
#include "common/number_text.h"
#include "common/texts.h"

namespace tone {

namespace {

// Build logs are read in English; the run-time steps are named so.
constexpr std::array<std::pair<std::string_view, std::string_view>, 10> kStepNames{{
    {texts::kStepOpenSource, "cannot open the source"},
    {texts::kStepReadSource, "cannot read the source"},
    {texts::kStepEmptySource, "the source is empty (0 bytes)"},
    {texts::kStepCreateOutput, "cannot create the output"},
    {texts::kStepWriteOutput, "cannot write the output"},
    {texts::kStepRenameOutput, "cannot save the output"},
    {texts::kStepOutputIsSource, "the output would replace the source"},
    {texts::kStepSourceNotFile, "the source is not a regular file"},
    {texts::kStepRenderedIsConversionFile, "the WAV file of the playback (TONE_AUDIO_FILE) would replace this file"},
    {texts::kStepOutputOfEarlierSource, "the output was already written for an earlier file of this call"},
}};

std::string stepName(std::string_view step) {
    // The lookup compares the step's text itself. A step that has no entry is still reported,
    // under its own text.
    for (const auto& [text, name] : kStepNames)
        if (text == step) return std::string(name);
    return cp932ToUtf8(step);
}

std::string oneLine(std::string_view cp932) {
    // The conversion comes first: in UTF-8 every byte of a longer character is 0x80 or above, so a
    // '\r' found afterwards is a real carriage return.
    std::string text = cp932ToUtf8(cp932);
    std::replace(text.begin(), text.end(), '\r', ' ');
    return text;
}

// numberToText puts one space before a number that is not negative.
std::string plainNumber(std::int64_t value) {
    std::string text = numberToText(value);
    if (!text.empty() && text.front() == ' ') text.erase(0, 1);
    return text;
}

}  // namespace

std::string convertedLine(const ConversionPaths& paths) {
    return displayPath(paths.source) + " -> " + displayPath(paths.firstOutput) + ", " + displayPath(paths.midi);
}

std::string diagnosticLine(std::string_view sourcePath, const Error& error) {
    std::string line;
    switch (error.kind) {
        case Error::Kind::Mml:
            line.append(displayPath(sourcePath)).append(":").append(plainNumber(error.line()));
            line.append(":").append(plainNumber(error.column()));
            line.append(": error ").append(plainNumber(error.number)).append(": ");
            line += oneLine(displayErrorText(error));
            break;
        case Error::Kind::Snd:
            line.append(displayPath(sourcePath)).append(": error ").append(plainNumber(error.number)).append(": ");
            line += oneLine(displayErrorText(error));
            // The bare numberToText is meant here: its leading space parts the label from the
            // position.
            line.append(" (").append(cp932ToUtf8(texts::kReportStream0)).append(numberToText(error.pos0()));
            line.append(", ").append(cp932ToUtf8(texts::kReportStream1)).append(numberToText(error.pos1()));
            line.append(")");
            break;
        case Error::Kind::System:
            // An error that carries no path of its own is reported under the source.
            line.append(displayPath(error.path.empty() ? sourcePath : std::string_view(error.path)));
            line.append(": ").append(stepName(error.text));
            // Number 0 means that the system gave no reason, as when a run is refused; strerror
            // would add a misleading success message.
            if (error.number != 0) line.append(": ").append(std::strerror(error.number));
            break;
    }
    return line;
}

}  // namespace tone
