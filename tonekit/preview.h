#pragma once
// The MIDI file to hear for a source: a .mid file as it is; the MIDI file
// that mml2snd or snd2mml makes of an .mml or .snd file; or, for the
// handheld's timing (--device), one built from the SND streams: the tempo
// rows' divisors and the units as the handheld counts them.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "system/temporary_file.h"
#include "tonekit/tune_run.h"

namespace tone::kit {

enum class Timing { AsWritten, Handheld };

// The MIDI file's bytes (with its closing 0x1A, as the programs write it),
// or nothing after the diagnostics were printed; `status` is then the exit
// status for the file.
std::optional<std::vector<std::uint8_t>> previewMidi(const std::string& path, Timing timing, int& status);

// The handheld's MIDI file for the SND file bytes of an accepted tune, with
// its closing 0x1A.
std::optional<std::vector<std::uint8_t>> handheldMidiFile(std::span<const std::uint8_t> snd);

}  // namespace tone::kit
