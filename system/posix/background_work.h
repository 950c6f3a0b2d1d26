#pragma once
// Work on open files handed to a few threads of the program's own, so that
// the caller goes on at once: letting replaced files go
// (replaced_file_release.h) and beginning to write new ones
// (writeback_start.h). Handing a piece over costs the caller no system
// call: while work comes, the threads look for more every few microseconds
// instead of being woken for each piece (a wake is a system call for the
// one who wakes, and on a virtual machine a costly one); after some time
// without work they sleep, and the next piece wakes one. More threads start
// while pieces pile up, up to a few. The work and its threads live as long
// as the process: what is still waiting when it ends, the system closes.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <vector>

namespace tone {

class BackgroundWork {
public:
    // `work` is done with each descriptor handed over (and closes it, where
    // the descriptor is handed over for good).
    // While work comes, each thread looks for more every `lookEvery`.
    BackgroundWork(void (*work)(int descriptor), std::size_t mostThreads, std::chrono::nanoseconds lookEvery);

    void give(int descriptor);
    // Nothing more is done with `descriptor` once this returns: its work is
    // dropped if still waiting, waited for if under way.
    void forget(int descriptor);

private:
    [[noreturn]] void run();

    void (*work_)(int descriptor);
    std::size_t mostThreads_;
    std::chrono::nanoseconds lookEvery_;
    std::mutex mutex_;
    std::condition_variable ready_;
    std::condition_variable done_;
    std::deque<int> waiting_;
    std::vector<int> underWay_;
    std::size_t threads_ = 0;
    std::size_t asleep_ = 0;
    std::size_t awaiting_ = 0;
};

}  // namespace tone
