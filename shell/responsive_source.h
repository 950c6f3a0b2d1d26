#pragma once
// A source that gives the view a word before every read, so that a window
// stays responsive however long the conversion reads: the MML scanner may
// pass over a gigabyte of empty lines or comments without a command, and
// the SND reader over a gigabyte of padding.

#include "common/byte_source.h"
#include "shell/conversion_view.h"

namespace tone {

class ResponsiveSource final : public ByteSource {
public:
    ResponsiveSource(ByteSource& source, ConversionView& view) : source_(source), view_(view) {}

    std::expected<std::size_t, Error> read(std::span<std::uint8_t> buffer) override {
        view_.stillWorking();
        return source_.read(buffer);
    }

private:
    ByteSource& source_;
    ConversionView& view_;
};

}  // namespace tone
