/*
 * Compares the bytes first, then the identities, so two differently spelled missing names do not
 * match.
 */
#include "system/file_identity.h"

namespace tone {

bool sameFile(const std::string& a, const std::string& b) {
    if (a == b) return true;
    const auto first = identityOf(a);
    return first && first == identityOf(b);
}

}  // namespace tone
