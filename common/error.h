#pragma once
// The one error type of both programs: a fault in an MML or SND source, or a
// run-time failure of the file system. The conversion cores return it as a
// value; the shell decides what it does (a message box, a diagnostic line).

#include <cstdint>
#include <string>
#include <string_view>

#include "common/run_step.h"

namespace tone {

// The numbers of the faults in MML text and SND files, as the reports show
// them. Both formats share the numbering: 1, 2, 10 and 11 mean the same
// kind of fault in either.
namespace error_number {
inline constexpr int kIllegal = 1;         // a byte that is no command, a record of no known kind
inline constexpr int kBadTempo = 2;        // a tempo outside what the file can hold
inline constexpr int kBadOctave = 3;       // MML: an octave outside 1 to 5
inline constexpr int kNoteOutOfRange = 4;  // MML: a note above the highest pitch
inline constexpr int kBadXParameter = 9;   // MML: X above 1
inline constexpr int kBadLength = 10;      // a length that is none of the 20
inline constexpr int kTooLarge = 11;       // a stream or the MIDI track would not hold the tune
}  // namespace error_number

struct Error {
    enum class Kind {
        Mml,     // a fault in MML text: number, text, line and column
        Snd,     // a fault in an SND file: number, text and both stream positions
        System,  // a file could not be read or written: step, errno, path
    };

    Kind kind = Kind::System;
    int number = 0;                      // the error number; errno for System
    std::string text;                    // Mml, Snd: CP932 bytes, errorText
    std::int64_t first = 0;              // Mml: line (linesDone + 1); Snd: pos0
    std::int64_t second = 0;             // Mml: column (pos + 1);   Snd: pos1
    std::string path;                    // System: the file concerned, as the platform names it
    RunStep step = RunStep::OpenSource;  // System: the step that failed
    // System: the operating system's own code for the failure where it has
    // one beside errno (Windows' error codes), else 0.
    std::uint32_t systemCode = 0;

    static Error mml(int number, std::string text, std::int64_t line, std::int64_t column);
    static Error snd(int number, std::string text, std::int64_t pos0, std::int64_t pos1);
    // `failure` is errno, or a systemFailure below.
    static Error system(RunStep step, int failure, std::string path);

    std::int64_t line() const { return first; }
    std::int64_t column() const { return second; }
    std::int64_t pos0() const { return first; }
    std::int64_t pos1() const { return second; }

    friend bool operator==(const Error&, const Error&) = default;
};

// A failure of the operating system as the one int that the system seam's
// calls return: errno in the low byte and, where the system has a code of
// its own for the failure, that code in the bits above it (a code too large
// for them is left out). Plain errno is a failure without a code.
inline constexpr int kErrnoBits = 8;
constexpr int systemFailure(int errnoValue, std::uint32_t systemCode) {
    constexpr std::uint32_t kLargestCode = 0x7FFFFFFFu >> kErrnoBits;
    const std::uint32_t code = systemCode <= kLargestCode ? systemCode : 0;
    return static_cast<int>((code << kErrnoBits) | (static_cast<std::uint32_t>(errnoValue) & 0xFFu));
}

// errorText as it may be shown: the offending byte of MML error 1 appears as
// itself only when it is a printable one-byte character (0x21-0x7E, or
// half-width katakana 0xA1-0xDF), otherwise as \xHH. Other texts are
// unchanged; a System error shows its step's box text.
std::string displayErrorText(const Error& error);

// A path as messages show it: its control bytes (0x00-0x1F and 0x7F) as
// \xHH, so that a name cannot break a message into lines or reach a
// terminal as a command. Every other byte is unchanged.
std::string displayPath(std::string_view path);

// The text of the error report's message box, CP932, pieces joined by CR
// alone: errorText (display form), "No." n, then "Line:"/"位置:" for MML or
// "前:"/"後:" for SND. A System error gives its step, the path (display
// form) and `systemMessage` (CP932; none when empty) on separate lines.
std::string reportText(const Error& error, std::string_view systemMessage = {});

}  // namespace tone
