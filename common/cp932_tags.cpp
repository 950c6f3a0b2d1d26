#include "common/cp932_table.h"

namespace tone::cp932 {

// A UTF-8 source's tag characters vanish on the way to CP932 here, as
// glibc's iconv has always written them.
bool writesTagsAsNothing() { return true; }

}  // namespace tone::cp932
