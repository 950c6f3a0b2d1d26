// Temporary outputs removed when a console program is interrupted on
// Windows (Ctrl+C, Ctrl+Break, its console closed): the console's control
// handler, which runs on a thread of its own, removes the names still
// remembered and lets the process end as it would have.
#include <windows.h>

#include <array>
#include <mutex>
#include <string>

#include "system/interrupt_cleanup.h"
#include "system/windows/path_wide.h"

namespace tone {

namespace {

// A program has at most two outputs open at a time; the table leaves room.
std::mutex slotsLock;
std::array<std::string, 8> slots;

BOOL WINAPI removeOnInterrupt(DWORD) {
    const std::lock_guard lock(slotsLock);
    for (std::string& slot : slots)
        if (!slot.empty()) ::DeleteFileW(pathToWide(slot).c_str());
    return FALSE;  // the default handler ends the process
}

}  // namespace

void removeTemporariesOnInterrupt() { ::SetConsoleCtrlHandler(&removeOnInterrupt, TRUE); }

void rememberTemporary(const std::string& path) {
    const std::lock_guard lock(slotsLock);
    for (std::string& slot : slots)
        if (slot.empty()) {
            slot = path;
            return;
        }
}

void forgetTemporary(const std::string& path) {
    const std::lock_guard lock(slotsLock);
    for (std::string& slot : slots)
        if (slot == path) {
            slot.clear();
            return;
        }
}

}  // namespace tone
