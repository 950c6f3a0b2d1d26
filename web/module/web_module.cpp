// The exports of the page's WebAssembly module. The page copies a source
// into memory from tw_alloc, runs one conversion, and reads what it made
// through tw_part and tw_output_*; the results stay until the next call.
// Texts are UTF-8, except where a name says CP932.
//
//   tw_mml2snd(source, size, name, nameSize) -> tonekit's exit status
//   tw_snd2mml(source, size, name, nameSize) -> tonekit's exit status
//   tw_import(source, size, name, nameSize)  -> tonekit's exit status, in
//                                               the import's module alone
//   tw_part(kPart...) and tw_part_size(kPart...): the parts listed below
//   tw_output_count(), tw_output_name(i), tw_output_name_size(i),
//   tw_output_data(i), tw_output_data_size(i): the files made
//   tw_cp932_to_utf8(text, size)   -> the text's size; tw_part(kText)
//   tw_encode_text(text, size)     -> characters kept as UTF-8; tw_part(kText)
//   tw_normalize(text, size)       -> what changed; tw_part(kText)
#include <cstdint>
#include <cstdlib>
#include <string>

#include "common/cp932.h"
#include "common/error.h"
#include "common/utf8.h"
#include "report/handheld_midi.h"
#include "report/source_form.h"
#include "report/tune_figures.h"
#include "web/module/web_conversion.h"
#include "web/module/web_module.h"


namespace {

using tone::web::WebConversion;

enum Part : int {
    kStandardError = 0,
    kStandardOutput = 1,
    kFigures = 2,       // tonekit info --json's object for an accepted tune
    kDisplayPath = 3,   // the name as the lines begin with it
    kText = 4,          // of the text calls
    kHandheldMidi = 5,  // the MIDI file as the handheld times the tune
    kEvents = 6,        // per event five int32: line, column, end column, kind, MIDI end
    kUnmapped = 7,      // normalize: the first character without a CP932 form, then its line and column
};

struct Results {
    WebConversion conversion;
    std::string figures;
    std::string path;
    std::string text;
    tone::Bytes handheld;
    std::vector<std::int32_t> events;
    std::string unmapped;
};

Results& results() {
    static Results* kept = new Results;
    return *kept;
}

}  // namespace

int tone::web::keepResults(WebConversion conversion, std::string_view path) {
    Results& r = results();
    r = Results{};
    r.conversion = std::move(conversion);
    r.path = tone::displayPath(path);
    const tone::TuneReport& report = r.conversion.report;
    if (report.accepted() && report.profile) {
        r.figures = tone::figuresJson(path, report);
        if (auto midi = tone::handheldMidi(report.snd)) r.handheld = std::move(*midi);
    }
    for (const tone::TuneEvent& event : report.events) {
        r.events.push_back(static_cast<std::int32_t>(event.at.line));
        r.events.push_back(static_cast<std::int32_t>(event.at.column));
        r.events.push_back(static_cast<std::int32_t>(event.endColumn));
        r.events.push_back(static_cast<std::int32_t>(event.kind));
        r.events.push_back(static_cast<std::int32_t>(event.midiEnd));
    }
    return r.conversion.status;
}

namespace {

int run(tone::web::Direction direction, const std::uint8_t* source, std::size_t size, const char* name,
        std::size_t nameSize) {
    const std::string_view path(name, nameSize);
    return tone::web::keepResults(tone::web::convertBytes(direction, tone::web::bytesAt(source, size), path), path);
}

std::span<const std::uint8_t> part(int which) {
    const Results& r = results();
    const auto of = [](const auto& text) {
        return std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size() * sizeof text[0]);
    };
    switch (which) {
        case kStandardError: return of(r.conversion.standardError);
        case kStandardOutput: return of(r.conversion.standardOutput);
        case kFigures: return of(r.figures);
        case kDisplayPath: return of(r.path);
        case kText: return of(r.text);
        case kHandheldMidi: return of(r.handheld);
        case kEvents: return of(r.events);
        case kUnmapped: return of(r.unmapped);
        default: return {};
    }
}

const tone::web::OutputFileBytes* output(int i) {
    const auto& outputs = results().conversion.outputs;
    return i >= 0 && static_cast<std::size_t>(i) < outputs.size() ? &outputs[static_cast<std::size_t>(i)] : nullptr;
}

}  // namespace

TW_EXPORT(tw_alloc) void* tw_alloc(std::size_t size) { return std::malloc(size ? size : 1); }
TW_EXPORT(tw_free) void tw_free(void* pointer) { std::free(pointer); }

TW_EXPORT(tw_mml2snd)
int tw_mml2snd(const std::uint8_t* source, std::size_t size, const char* name, std::size_t nameSize) {
    return run(tone::web::Direction::MmlToSnd, source, size, name, nameSize);
}

TW_EXPORT(tw_snd2mml)
int tw_snd2mml(const std::uint8_t* source, std::size_t size, const char* name, std::size_t nameSize) {
    return run(tone::web::Direction::SndToMml, source, size, name, nameSize);
}

TW_EXPORT(tw_part) const std::uint8_t* tw_part(int which) { return part(which).data(); }
TW_EXPORT(tw_part_size) std::size_t tw_part_size(int which) { return part(which).size(); }

TW_EXPORT(tw_output_count) int tw_output_count() { return static_cast<int>(results().conversion.outputs.size()); }
TW_EXPORT(tw_output_name) const char* tw_output_name(int i) { return output(i) ? output(i)->name.data() : nullptr; }
TW_EXPORT(tw_output_name_size) std::size_t tw_output_name_size(int i) { return output(i) ? output(i)->name.size() : 0; }
TW_EXPORT(tw_output_data) const std::uint8_t* tw_output_data(int i) {
    return output(i) ? output(i)->bytes.data() : nullptr;
}
TW_EXPORT(tw_output_data_size) std::size_t tw_output_data_size(int i) {
    return output(i) ? output(i)->bytes.size() : 0;
}

// CP932 bytes as the page shows them; a byte that forms no character is
// skipped, as in every message of the programs.
TW_EXPORT(tw_cp932_to_utf8) std::size_t tw_cp932_to_utf8(const char* text, std::size_t size) {
    results().text = tone::cp932ToUtf8(std::string_view(text, size));
    return results().text.size();
}

// What is typed, into the bytes that tonewright reads: each character in
// CP932; one that has no form there stays in UTF-8, as an editor saving in
// UTF-8 would leave it (tonewright accepts such bytes in comments only).
// Returns how many characters stayed in UTF-8.
TW_EXPORT(tw_encode_text) int tw_encode_text(const char* text, std::size_t size) {
    std::string_view rest(text, size);
    std::string& encoded = results().text;
    encoded.clear();
    int kept = 0;
    while (!rest.empty()) {
        const tone::Utf8Character character = tone::decodeUtf8(rest);
        const std::size_t length = character.size ? character.size : 1;
        const std::string_view one = rest.substr(0, length);
        if (const auto cp932 = tone::utf8ToCp932(one)) {
            encoded += *cp932;
        } else {
            encoded += one;
            ++kept;
        }
        rest.remove_prefix(length);
    }
    return kept;
}

// tonekit normalize's fixes of a text: bit 0 line ends, 1 byte-order mark,
// 2 UTF-8 to CP932, 3 tabs, 4 a character without a CP932 form kept the
// text in UTF-8 (tw_part(kUnmapped): the character, LF, line, LF, column).
TW_EXPORT(tw_normalize) int tw_normalize(const char* text, std::size_t size) {
    tone::NormalizedText normalized = tone::normalizeMmlText(std::string_view(text, size));
    Results& r = results();
    r.text = std::move(normalized.text);
    r.unmapped.clear();
    if (normalized.unmapped)
        r.unmapped = normalized.unmapped->character + "\n" + std::to_string(normalized.unmapped->line) + "\n" +
                     std::to_string(normalized.unmapped->column);
    return (normalized.lineEnds ? 1 : 0) | (normalized.byteOrderMark ? 2 : 0) | (normalized.utf8 ? 4 : 0) |
           (normalized.tabs ? 8 : 0) | (normalized.unmapped ? 16 : 0);
}
