#pragma once
// What the editor shows of one tune, from one run of it (report/mml_run.h)
// on the bytes tonewright would read: the diagnostics with their quick
// fixes, the explanation of each tempo, note and rest, and the MIDI file
// that plays the tune from a place on. Positions are the editor's: lines
// from 0, columns in its units (lsp/tune_text.h).

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lsp/tune_text.h"
#include "report/tune_report.h"
#include "snd/snd_record.h"

namespace tone::lsp {

struct Position {
    std::size_t line = 0;
    std::size_t character = 0;
    friend bool operator==(const Position&, const Position&) = default;
    friend auto operator<=>(const Position&, const Position&) = default;
};

struct Range {
    Position start;
    Position end;
    friend bool operator==(const Range&, const Range&) = default;
};

// One edit that repairs a diagnostic.
struct Fix {
    std::string title;
    Range range;
    std::string newText;
};

enum class Severity { Error = 1, Warning = 2, Information = 3 };

// The kind of the diagnostic that carries the tune's figures (capacity and
// play time), which a client that shows every diagnostic as a problem may
// take from the hover instead.
inline constexpr std::string_view kTuneFigures = "tune";

struct Diagnostic {
    Range range;
    Severity severity = Severity::Error;
    int number = 0;                  // an error's number
    std::string kind;                // else the kind of warning or figure
    std::string message;             // UTF-8
    std::vector<std::string> notes;  // said at the same place
    std::vector<Fix> fixes;
};

// A tempo, note or rest, as written and as the handheld plays it.
struct Sounding {
    std::size_t line = 0;            // from 0
    std::size_t start = 0, end = 0;  // byte columns of its word
    SndRecord record;
    int units = 0;     // notes and rests: stream 0's length in units
    int divisor = 0;   // of the tempo row in force: a unit lasts divisor/64 s
    int rowTempo = 0;  // the row's tempo
    int tempoClass = 0;
    double startSeconds = 0;  // on the handheld
    double seconds = 0;
    std::array<std::vector<std::uint8_t>, 2> snd;  // the record's bytes in each stream
    std::size_t midiStart = 0, midiEnd = 0;        // its bytes in the MIDI file
};

struct Hover {
    Range range;
    std::string markdown;
};

class TuneAnalysis {
public:
    explicit TuneAnalysis(std::string_view utf8, PositionEncoding encoding = PositionEncoding::Utf16);

    const TuneText& text() const { return text_; }
    const TuneReport& report() const { return report_; }
    const std::vector<Diagnostic>& diagnostics() const { return diagnostics_; }
    const std::vector<Sounding>& soundings() const { return soundings_; }

    std::optional<Hover> hover(Position at) const;
    // The fixes of the diagnostics that touch `range`.
    std::vector<Fix> fixesIn(Range range) const;
    // The MIDI file of the tune from the first note at or after `at` (a rest
    // there plays from the note after it), at the tempo then in force; none
    // when there is no note from there on or the tune has an error.
    std::optional<std::vector<std::uint8_t>> midiFrom(Position at) const;

private:
    Range rangeOf(std::size_t line, std::size_t start, std::size_t end) const;
    std::optional<Hover> lengthHover(std::size_t line, std::size_t column) const;
    void addError();
    void addWarnings();
    void findSoundings();

    TuneText text_;
    TuneReport report_;
    std::vector<Sounding> soundings_;
    std::vector<Diagnostic> diagnostics_;
};

}  // namespace tone::lsp
