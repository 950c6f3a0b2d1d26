#pragma once
// What a conversion stage may do to the main window while it runs.

#include <string_view>

namespace tone {

class StatusReporter {
public:
    virtual ~StatusReporter() = default;
    // Shows a CP932 text in the status line; the empty text clears it.
    virtual void setStatus(std::string_view text) = 0;
    // Paints the progress fill from x = 20 to x (300 is the full bar).
    virtual void fillProgress(float x) = 0;
};

// For conversions nobody watches (the command-line tool, tests, fuzzers).
class SilentStatus final : public StatusReporter {
public:
    void setStatus(std::string_view) override {}
    void fillProgress(float) override {}
};

}  // namespace tone
