#pragma once
// tonekit's player on Windows: one MIDI file through MCI's sequencer, with
// the elapsed and total time reported while it plays.

#include <functional>
#include <string>

namespace tone::win32 {

// Not an MCI error number: the device took the play command and then did
// not move on.
inline constexpr unsigned kNotAdvancing = 0x10000;

struct PlayResult {
    unsigned error = 0;   // 0, kNotAdvancing, or the MCI error number
    std::string reason;   // MCI's own text for the error, UTF-8
};

// `progress(elapsedSeconds, totalSeconds)` is called every tenth of a second.
PlayResult playOnConsole(const std::string& path, const std::function<void(double, double)>& progress);

}  // namespace tone::win32
