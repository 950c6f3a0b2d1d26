#pragma once
// A replaced file's extended attributes, its POSIX ACL among them
// (system.posix_acl_access), taken over by the file that replaces it, so
// that a replace neither drops a grant nor widens access: without its ACL,
// the file's group bits would hold the ACL's mask, granting the owning group
// what only a named user had.

#include <string>

namespace tone {

// Gives `to` exactly the extended attributes of the file at `from`: each of
// them copied, and an ACL that `to` inherited from its folder removed when
// `from` has none. Returns 0, or the errno of the attribute that could not
// be copied (the replace is then refused). A file system without extended
// attributes has none to copy.
int takeOverExtendedAttributes(const std::string& from, int to);

}  // namespace tone
