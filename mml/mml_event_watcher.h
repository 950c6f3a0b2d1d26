#pragma once
// A look at the events of an MML text with the place each was written at,
// for the tools that explain a tune to its author (warnings, the round-trip
// proof). The conversion itself does not need it: the scanner calls it only
// when one is given, after both receivers have taken the event.

#include <cstdint>

namespace tone {

// Line and column (from 1, in bytes) of the command byte that began an event.
struct TextPlace {
    std::int64_t line = 0;
    std::int64_t column = 0;
};

// Each event comes with its place and `endColumn`, the column just after
// its last byte (its number, accidental, dots and ties), on the same line.
class MmlEventWatcher {
public:
    virtual ~MmlEventWatcher() = default;
    virtual void tempo(TextPlace at, std::int64_t endColumn, int quarterNotesPerMinute) = 0;
    // k is the length index in noteLengthTable.
    virtual void note(TextPlace at, std::int64_t endColumn, int noteNumber, int k) = 0;
    virtual void rest(TextPlace at, std::int64_t endColumn, int k) = 0;
};

}  // namespace tone
