#include "common/cp932_table.h"

namespace tone::cp932 {

// Windows' code page 932 has no form for the tag characters: a UTF-8 source
// with one is refused at it, as the Windows build always has.
bool writesTagsAsNothing() { return false; }

}  // namespace tone::cp932
