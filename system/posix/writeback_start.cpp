#include "writeback_start.h"

#include <fcntl.h>  // sync_file_range

#include "background_work.h"

namespace tone {

namespace {

void beginWriting(int descriptor) {
    // Allocates the file's blocks and queues their writing, without waiting
    // for the device to finish it.
    ::sync_file_range(descriptor, 0, 0, SYNC_FILE_RANGE_WRITE);
}

BackgroundWork& writeback() {
    // The rename comes when the next file is written, some tens of
    // microseconds later: the writing must have begun by then.
    static BackgroundWork* const work = new BackgroundWork(beginWriting, 4, std::chrono::microseconds(10));
    return *work;
}

}  // namespace

void startWriteback(int descriptor) { writeback().give(descriptor); }

void awaitWriteback(int descriptor) { writeback().forget(descriptor); }

}  // namespace tone
