/*
 * Passes each command to a worker thread and handles the calling thread's messages until the
 * worker reports it done. The two events order the use of the shared fields: the command is
 * written before commandReady_ is set, and the error number before commandDone_ is set. The
 * destructor wakes the worker a last time and joins it before closing the handles.
 */
#include "platform/win32/win32_mci_channel.h"

#include <cstdlib>
#include <string>

#include "common/cp932_wide.h"
#include "platform/win32/mci_command_text.h"

namespace tone::win32 {

Win32MciChannel::Win32MciChannel(HWND notifyWindow, MciSendString sendString)
    : notifyWindow_(notifyWindow), sendString_(sendString) {}

Win32MciChannel::~Win32MciChannel() {
    if (worker_ == nullptr) return;
    // Set before the event, because the worker looks at the flag only after commandReady_ wakes
    // it.
    stopping_ = true;
    ::SetEvent(commandReady_);
    ::WaitForSingleObject(worker_, INFINITE);
    ::CloseHandle(worker_);
    ::CloseHandle(commandReady_);
    ::CloseHandle(commandDone_);
}

void Win32MciChannel::send(std::string_view command) {
    // The thread is started with the first command: a run that plays
    // nothing has none.
    if (worker_ == nullptr) {
        // Both events reset themselves when a wait succeeds, so the signal of one command cannot
        // end the wait for the next.
        commandReady_ = ::CreateEventW(nullptr, FALSE, FALSE, nullptr);
        commandDone_ = ::CreateEventW(nullptr, FALSE, FALSE, nullptr);
        worker_ = ::CreateThread(nullptr, 0, &work, this, 0, nullptr);
        if (commandReady_ == nullptr || commandDone_ == nullptr || worker_ == nullptr) std::abort();
    }
    command_ = cp932ToWide(quotePathInMciCommand(command));
    ::SetEvent(commandReady_);
    waitHandlingMessages();
}

DWORD WINAPI Win32MciChannel::work(void* data) {
    auto& channel = *static_cast<Win32MciChannel*>(data);
    for (;;) {
        ::WaitForSingleObject(channel.commandReady_, INFINITE);
        if (channel.stopping_) return 0;
        wchar_t reply[256] = {};
        channel.lastError_ =
            static_cast<unsigned>(channel.sendString_(channel.command_.c_str(), reply, 256, channel.notifyWindow_));
        ::SetEvent(channel.commandDone_);
    }
}

void Win32MciChannel::waitHandlingMessages() const {
    for (;;) {
        const DWORD woken = ::MsgWaitForMultipleObjects(1, &commandDone_, FALSE, INFINITE, QS_ALLINPUT);
        if (woken == WAIT_OBJECT_0) return;
        if (woken != WAIT_OBJECT_0 + 1) {  // the wait itself failed: wait without the messages
            ::WaitForSingleObject(commandDone_, INFINITE);
            return;
        }
        MSG message;
        // The queue is emptied before waiting again: input already seen by a peek but left there
        // would not wake the next wait.
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
    }
}

}  // namespace tone::win32
