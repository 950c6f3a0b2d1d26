#include "system/standard_streams.h"

#include <fcntl.h>
#include <io.h>

#include <cstdio>

namespace tone {

// The C library of Windows turns CR LF into LF on reading and LF into CR LF
// on writing, which would change every Content-Length.
void useBinaryStandardStreams() {
    ::_setmode(::_fileno(stdin), _O_BINARY);
    ::_setmode(::_fileno(stdout), _O_BINARY);
}

}  // namespace tone
