#pragma once
// How far the MML scanner has read, told after every command, so that
// whoever shows the conversion can draw its progress. The scanner knows
// nothing of the bar: the shell turns these positions into pixels.

#include <cstdint>

namespace tone {

class ReadProgress {
public:
    virtual ~ReadProgress() = default;
    // A command ended `column` bytes into the line being scanned.
    virtual void commandRead(std::int64_t column) = 0;
    // The line being scanned ended after `width` bytes, its line end not
    // counted. Comment and empty lines are passed over without a word.
    virtual void lineRead(std::int64_t width) = 0;
};

// For scans nobody watches (the command-line tool, tests, fuzzers).
class NoProgress final : public ReadProgress {
public:
    void commandRead(std::int64_t) override {}
    void lineRead(std::int64_t) override {}
};

}  // namespace tone
