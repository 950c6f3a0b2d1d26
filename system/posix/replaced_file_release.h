#pragma once
// A rename over an earlier file drops that file's last name; when nothing
// else holds it, the rename itself then frees its storage, which on some
// file systems is most of the rename's time (ext4 frees each extent and,
// mounted with online discard and no journal, waits for the device to
// discard it). Holding the earlier file open across the rename moves that
// work to the moment the hold is let go, and a thread of the program's own
// lets it go: the caller goes on to its next file meanwhile. The storage is
// freed all the same, at the latest when the process ends.

#include <string>

namespace tone {

// A descriptor that holds the file of name `target` as it is now (not
// following a symbolic link), or -1 when there is nothing to hold.
int holdReplacedFile(const std::string& target);
// Lets the hold go on the releasing thread (at once, for -1).
void releaseReplacedFile(int descriptor);

}  // namespace tone
