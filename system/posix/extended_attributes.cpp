#include "extended_attributes.h"

#include <sys/xattr.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <vector>

namespace tone {

namespace {

constexpr const char* kAccessAcl = "system.posix_acl_access";

bool unsupported(int error) { return error == ENOTSUP || error == ENOSYS; }

// The value of one attribute of the file at `path` (a link not followed).
int valueOf(const std::string& path, const char* name, std::vector<char>& value) {
    for (;;) {
        const ssize_t size = ::lgetxattr(path.c_str(), name, nullptr, 0);
        if (size < 0) return errno;
        value.resize(static_cast<std::size_t>(size));
        const ssize_t got = ::lgetxattr(path.c_str(), name, value.data(), value.size());
        if (got >= 0) {
            value.resize(static_cast<std::size_t>(got));
            return 0;
        }
        if (errno != ERANGE) return errno;  // grown in between: ask again
    }
}

int namesOf(const std::string& path, std::vector<char>& names) {
    // Most files have no attributes or a few short ones: one call asks for
    // them at once, and the size is asked for only when they do not fit.
    names.resize(1024);
    for (;;) {
        const ssize_t got = ::llistxattr(path.c_str(), names.data(), names.size());
        if (got >= 0) {
            names.resize(static_cast<std::size_t>(got));
            return 0;
        }
        if (errno != ERANGE) return errno;
        const ssize_t size = ::llistxattr(path.c_str(), nullptr, 0);
        if (size < 0) return errno;
        names.resize(static_cast<std::size_t>(size) + 1);  // grown in between: ask again
    }
}

// Whether `to` has the attribute with this very value already (a security
// label that the system gave the new file, which a process may not be
// allowed to set again).
bool hasAlready(int to, const char* name, const std::vector<char>& value) {
    std::vector<char> present(value.size() + 1);
    const ssize_t got = ::fgetxattr(to, name, present.data(), present.size());
    return got == static_cast<ssize_t>(value.size()) && std::memcmp(present.data(), value.data(), value.size()) == 0;
}

}  // namespace

int takeOverExtendedAttributes(const std::string& from, int to) {
    std::vector<char> names;
    if (const int error = namesOf(from, names); error != 0) return unsupported(error) ? 0 : error;
    bool hasAcl = false;
    std::vector<char> value;
    for (std::size_t at = 0; at < names.size();) {
        const char* name = names.data() + at;
        at += std::strlen(name) + 1;
        if (const int error = valueOf(from, name, value); error != 0) {
            if (error == ENODATA) continue;  // removed in between
            return error;
        }
        if (std::string_view(name) == kAccessAcl) hasAcl = true;
        if (hasAlready(to, name, value)) continue;
        if (::fsetxattr(to, name, value.data(), value.size(), 0) != 0) return errno;
    }
    if (!hasAcl && ::fremovexattr(to, kAccessAcl) != 0 && errno != ENODATA && !unsupported(errno)) return errno;
    return 0;
}

}  // namespace tone
