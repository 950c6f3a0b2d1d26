#pragma once
// What the page's two modules share: the results of the last call, which
// tw_part and tw_output_* read (web_module.cpp).

#include <cstdint>
#include <span>
#include <string_view>

#include "web/module/web_conversion.h"

#define TW_EXPORT(name) extern "C" __attribute__((export_name(#name)))

namespace tone::web {

// Keeps a conversion's results for the page to read; its exit status.
int keepResults(WebConversion conversion, std::string_view path);

inline std::span<const std::uint8_t> bytesAt(const std::uint8_t* data, std::size_t size) { return {data, size}; }

}  // namespace tone::web
