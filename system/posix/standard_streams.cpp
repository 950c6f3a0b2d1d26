#include "system/standard_streams.h"

namespace tone {

// POSIX streams never translate their bytes.
void useBinaryStandardStreams() {}

}  // namespace tone
