#pragma once
// Where toneback's MML text goes, line by line as the writer writes it, so
// that the lines written before an SND error are kept.

#include <expected>
#include <string>
#include <string_view>

#include "common/error.h"

namespace tone {

class MmlLineSink {
public:
    virtual ~MmlLineSink() = default;
    // Writes `line` followed by CR LF. A System error stops the conversion.
    virtual std::expected<void, Error> writeLine(std::string_view line) = 0;
};

// Collects the lines, each with its CR LF, in memory.
class MmlTextBuffer final : public MmlLineSink {
public:
    std::expected<void, Error> writeLine(std::string_view line) override;
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

}  // namespace tone
