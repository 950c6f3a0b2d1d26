#pragma once
// An MML output on a full disk: every line fails to be written.

#include <cerrno>
#include <string_view>

#include "common/error.h"
#include "mml/mml_line_sink.h"

namespace tone::fake {

class FullDiskSink final : public MmlLineSink {
public:
    std::expected<void, Error> writeLine(std::string_view) override {
        return std::unexpected(Error::system(RunStep::WriteOutput, ENOSPC, "song.mml"));
    }
};

}  // namespace tone::fake
