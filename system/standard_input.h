#pragma once
// Standard input as bytes, untranslated, for a command that reads its text
// from there (tonekit check -, as editors' linters call it): up to its end,
// or `atMost` bytes where it holds more, so that memory stays bounded
// whatever is sent.

#include <cstddef>
#include <cstdint>
#include <expected>
#include <string>
#include <vector>

#include "common/error.h"

namespace tone {

// A read failure is the System error of step ReadSource on `shownName`.
std::expected<std::vector<std::uint8_t>, Error> readStandardInput(const std::string& shownName, std::size_t atMost);

}  // namespace tone
