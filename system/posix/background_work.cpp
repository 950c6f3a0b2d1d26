/*
 * Runs one function on descriptors in detached threads. give() queues a descriptor, run() moves it
 * from waiting_ to underWay_ and works on it unlocked, and forget() drops it from the queue or
 * waits until it has left underWay_. The lists and counters are touched only with mutex_ held.
 */
#include "background_work.h"

#include <sys/prctl.h>
#include <time.h>

#include <algorithm>
#include <thread>

namespace tone {

namespace {

// How long without work a thread goes on looking for more before it sleeps.
constexpr auto kLookFor = std::chrono::milliseconds(20);
// Pieces waiting per thread before another thread starts.
constexpr std::size_t kPileUp = 2;

}  // namespace

BackgroundWork::BackgroundWork(void (*work)(int descriptor), std::size_t mostThreads,
                               std::chrono::nanoseconds lookEvery)
    : work_(work), mostThreads_(mostThreads), lookEvery_(lookEvery) {}

void BackgroundWork::give(int descriptor) {
    const std::lock_guard lock(mutex_);
    waiting_.push_back(descriptor);
    // With one thread running, the third waiting piece starts a second: 3 > 2 * 1.
    if (threads_ == 0 || (threads_ < mostThreads_ && waiting_.size() > kPileUp * threads_)) {
        ++threads_;
        // The detached thread goes on using this object, which must therefore live as long as the
        // process.
        std::thread([this] { run(); }).detach();
    } else if (asleep_ > 0) {
        // Needed only for sleepers; a thread still looking finds the piece by itself.
        ready_.notify_one();
    }
}

void BackgroundWork::forget(int descriptor) {
    std::unique_lock lock(mutex_);
    if (std::erase(waiting_, descriptor) > 0) return;
    ++awaiting_;
    done_.wait(lock, [&] { return std::ranges::find(underWay_, descriptor) == underWay_.end(); });
    --awaiting_;
}

void BackgroundWork::run() {
    // The looks are timed to the microsecond, not to the system's default
    // slack of 50.
    ::prctl(PR_SET_TIMERSLACK, 1UL);
    std::unique_lock lock(mutex_);
    auto lastWork = std::chrono::steady_clock::now();
    for (;;) {
        if (!waiting_.empty()) {
            const int descriptor = waiting_.front();
            waiting_.pop_front();
            // Listed before the lock is released, so that forget() finds the descriptor in one
            // list or the other.
            underWay_.push_back(descriptor);
            lock.unlock();
            work_(descriptor);
            lock.lock();
            underWay_.erase(std::ranges::find(underWay_, descriptor));
            if (awaiting_ > 0) done_.notify_all();
            lastWork = std::chrono::steady_clock::now();
        } else if (std::chrono::steady_clock::now() - lastWork < kLookFor) {
            lock.unlock();
            // The seconds are fixed at 0, so lookEvery_ must stay below one second.
            const timespec look{0, static_cast<long>(lookEvery_.count())};
            ::nanosleep(&look, nullptr);
            lock.lock();
        } else {
            ++asleep_;
            ready_.wait(lock, [this] { return !waiting_.empty(); });
            --asleep_;
        }
    }
}

}  // namespace tone
