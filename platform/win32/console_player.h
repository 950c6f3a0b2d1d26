#pragma once
// The player of platform/playback_port.h on Windows, for tonekit: one MIDI
// file at a time through MCI's sequencer, with the elapsed and total time
// reported while it plays. It always sounds: it has no file renderer.

#include <atomic>
#include <string>

#include "platform/playback_port.h"

namespace tone::win32 {

// Not an MCI error number: the device took the play command and then did
// not move on.
inline constexpr unsigned kNotAdvancing = 0x10000;

// A failure's code is the MCI error number, or kNotAdvancing; its cause is
// MCI's own text for the error, in UTF-8.
class ConsolePlayer final : public Player {
public:
    ConsolePlayer() = default;
    // Closes a device left open by open().
    ~ConsolePlayer() override;
    ConsolePlayer(const ConsolePlayer&) = delete;
    ConsolePlayer& operator=(const ConsolePlayer&) = delete;

    // Opens the sequencer for the file; it stays open for the next play().
    PlaybackResult open(const std::string& path, const std::function<void()>& whileWaiting) override;
    // Plays the file to its end, reporting every tenth of a second, and
    // closes the sequencer.
    PlaybackResult play(const std::string& path, const PlaybackProgress& progress) override;
    void stop() override { stopping_ = true; }
    std::string renderedFile() const override { return {}; }

private:
    void close();

    std::string openPath_;  // the file the device is open for, if any
    std::atomic<bool> stopping_ = false;
};

}  // namespace tone::win32
