/*
 * Plays one MIDI file at a time by sending text commands to MCI under a fixed alias and reading
 * its text replies. open() closes the previous device, opens the new one and records its path;
 * play() reuses that device when the path matches, then polls mode and position until the piece
 * ends, stalls or is stopped. A non-empty openPath_ stands for an open device, so the two must
 * change together.
 */
#include "platform/win32/console_player.h"

#include <windows.h>
#include <mmsystem.h>

#include <cwchar>
#include <string>

#include "system/windows/path_wide.h"

namespace tone::win32 {

namespace {

// A command on the device opened under this alias.
constexpr std::wstring_view kAlias = L"tonekit";

// A sequencer without a MIDI output to play to can report "playing" while
// its position stays at the start; after this long at one place the piece
// counts as not playing. (A rest still moves the position on.)
constexpr DWORD kStallMilliseconds = 3000;

struct Reply {
    unsigned error = 0;
    std::wstring text;
};

Reply send(const std::wstring& command) {
    wchar_t reply[256] = {};
    const MCIERROR error = ::mciSendStringW(command.c_str(), reply, 256, nullptr);
    return {static_cast<unsigned>(error), reply};
}

std::wstring onDevice(std::wstring_view verb, std::wstring_view rest = {}) {
    std::wstring command(verb);
    command += L' ';
    command += kAlias;
    if (!rest.empty()) {
        command += L' ';
        command += rest;
    }
    return command;
}

double secondsOf(const Reply& reply) {
    // The reply is decimal text in milliseconds: "12500" gives 12.5. A failed query counts as 0.
    return reply.error == 0 ? std::wcstod(reply.text.c_str(), nullptr) / 1000.0 : 0.0;
}

std::string utf8Of(const std::wstring& wide) {
    if (wide.empty()) return {};
    const int size = static_cast<int>(wide.size());
    // This first call only measures. With an explicit size the ending null is not counted, and
    // std::string supplies its own.
    const int length = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(length), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), length, nullptr, nullptr);
    return utf8;
}

std::unexpected<PlaybackFailure> failure(unsigned error) {
    wchar_t text[256] = {};
    if (!::mciGetErrorStringW(error, text, 256)) std::swprintf(text, 256, L"MCI error %u", error);
    return std::unexpected(PlaybackFailure{error, utf8Of(text)});
}

}  // namespace

ConsolePlayer::~ConsolePlayer() { close(); }

void ConsolePlayer::close() {
    if (openPath_.empty()) return;
    send(onDevice(L"close"));
    openPath_.clear();
}

PlaybackResult ConsolePlayer::open(const std::string& path, const std::function<void()>&) {
    // Frees the alias, which can name only one open device at a time.
    close();
    const std::wstring open =
        L"open \"" + pathToWide(path) + L"\" type sequencer alias " + std::wstring(kAlias) + L" wait";
    if (const Reply opened = send(open); opened.error != 0) return failure(opened.error);
    openPath_ = path;
    return {};
}

PlaybackResult ConsolePlayer::play(const std::string& path, const PlaybackProgress& progress) {
    // Cleared first, so that a stop() made between plays does not end this one.
    stopping_ = false;
    if (path != openPath_) {
        if (PlaybackResult opened = open(path, {}); !opened) return opened;
    }
    // Must precede the length and position queries, since secondsOf() takes their replies as
    // milliseconds.
    send(onDevice(L"set", L"time format milliseconds"));
    const double total = secondsOf(send(onDevice(L"status", L"length")));
    PlaybackResult result;
    // Sent without "wait", so it returns while the piece sounds and the loop below can poll.
    if (const Reply started = send(onDevice(L"play")); started.error != 0) {
        result = failure(started.error);
    } else {
        // No position is negative, so the first look always counts as a move and restarts the
        // stall clock.
        double lastPosition = -1.0;
        // The unsigned difference of ticks stays right when the counter wraps: from 0xFFFFFF00 to
        // 0x100 is 512 ms.
        DWORD lastMove = ::GetTickCount();
        for (;;) {
            if (stopping_) {
                send(onDevice(L"stop"));
                break;
            }
            const Reply mode = send(onDevice(L"status", L"mode"));
            if (mode.error != 0 || (mode.text != L"playing" && mode.text != L"seeking")) break;
            const double position = secondsOf(send(onDevice(L"status", L"position")));
            if (position != lastPosition) {
                lastPosition = position;
                lastMove = ::GetTickCount();
            } else if (::GetTickCount() - lastMove > kStallMilliseconds) {
                send(onDevice(L"stop"));
                result = std::unexpected(
                    PlaybackFailure{kNotAdvancing, "the piece does not advance (no MIDI output device?)"});
                break;
            }
            if (progress) progress(position, total);
            ::Sleep(100);
        }
        // Only a piece that neither failed nor was stopped is reported as complete.
        if (progress && result && !stopping_) progress(total, total);
    }
    close();
    return result;
}

}  // namespace tone::win32
