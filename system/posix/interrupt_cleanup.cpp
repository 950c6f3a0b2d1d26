#include "system/interrupt_cleanup.h"

#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstring>

namespace tone {

namespace {

// A program has at most two outputs open at a time; the table leaves room.
struct Slot {
    std::atomic<bool> live{false};
    char path[PATH_MAX] = {};
};
std::array<Slot, 8> slots;

void removeAndDie(int signalNumber) {
    for (Slot& slot : slots)
        if (slot.live.load()) ::unlink(slot.path);
    // SA_RESETHAND has put back the default action: the process dies of the
    // signal once the handler returns, as its parent expects.
    ::raise(signalNumber);
}

}  // namespace

void removeTemporariesOnInterrupt() {
    for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction previous {};
        if (::sigaction(signalNumber, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN) continue;
        struct sigaction action {};
        action.sa_handler = removeAndDie;
        action.sa_flags = SA_RESETHAND;
        ::sigemptyset(&action.sa_mask);
        ::sigaction(signalNumber, &action, nullptr);
    }
}

void rememberTemporary(const std::string& path) {
    if (path.size() >= PATH_MAX) return;
    for (Slot& slot : slots) {
        if (slot.live.load()) continue;
        std::memcpy(slot.path, path.c_str(), path.size() + 1);
        slot.live.store(true);
        return;
    }
}

void forgetTemporary(const std::string& path) {
    for (Slot& slot : slots)
        if (slot.live.load() && path == slot.path) {
            slot.live.store(false);
            return;
        }
}

}  // namespace tone
