#pragma once
// The first line feed without CR found by a second pass over the text,
// through the scanner's own line reading: what the tune run finds on its way
// (report/lone_line_feed.h) is held to it by the MML promise and its test.

#include <expected>
#include <optional>

#include "common/byte_source.h"
#include "common/error.h"
#include "mml/mml_event_watcher.h"

namespace tone::fuzz {

std::expected<std::optional<TextPlace>, Error> firstLoneLineFeed(ByteSource& source);

}  // namespace tone::fuzz
