#pragma once
// ext4 and Btrfs write a new file's data inside a rename that replaces an
// earlier file: it is their guard against a crash that would leave the name
// on an empty file. The rename then waits while the file's blocks are
// allocated and their writing is begun, one file after another. Beginning
// that writing on a thread of the program's own as soon as the file is
// complete, while the caller goes on to its next file, leaves the rename
// nothing of it to do and keeps the guard: the data is on its way before the
// name moves.

namespace tone {

// Begins, off the caller's thread, the writing of the complete file open as
// `descriptor` to its device. The descriptor stays the caller's, who calls
// awaitWriteback before closing it.
void startWriteback(int descriptor);
// Before `descriptor` is closed: a start not yet begun is dropped (a rename
// does that work itself), one under way is waited for.
void awaitWriteback(int descriptor);

}  // namespace tone
