#pragma once
// What tonekit import does with one MIDI file and its default choices, in
// memory for the page: its MML text among the outputs, proven by
// tonewright's conversion, whose report comes with it. In a module of its
// own (tonewright-import.wasm), which the page loads the first time a MIDI
// file is opened: the import is a third of the size.

#include "web/module/web_conversion.h"

namespace tone::web {

WebConversion importBytes(std::span<const std::uint8_t> source, std::string_view name);

}  // namespace tone::web
