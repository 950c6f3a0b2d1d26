// The real file system on Windows: wide-character calls on the programs' paths,
// a hidden temporary file in the target's folder (always with a name: Windows has
// no files without one), and a replacement that keeps the earlier file's
// attributes and security. A target with the read-only attribute is not
// replaced: the user marked it so.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <atomic>
#include <cerrno>
#include <string>

#include "system/file_system.h"
#include "system/interrupt_cleanup.h"
#include "system/windows/path_wide.h"
#include "system/windows/win32_errors.h"

namespace tone {

namespace {

constexpr DWORD kNoFile = INVALID_FILE_ATTRIBUTES;

// The attributes a temporary file is created with: hidden, as a dot name
// is on Linux, so that a file manager does not show a half-written output.
// rename below takes the attribute off again before the file becomes the
// output.
constexpr DWORD kTemporaryAttributes = FILE_ATTRIBUTE_HIDDEN;

// A file's attributes without the hidden one; FILE_ATTRIBUTE_NORMAL stands
// alone for none at all.
DWORD visibleAttributes(DWORD attributes) {
    const DWORD visible = attributes & ~(FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_NORMAL);
    return visible == 0 ? FILE_ATTRIBUTE_NORMAL : visible;
}

bool isReadOnly(const std::wstring& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != kNoFile && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

// Six letters from a counter and the process and time, unique enough: the
// create itself refuses a name that exists.
std::wstring uniqueLetters(unsigned count) {
    static constexpr wchar_t kLetters[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned long long seed = (static_cast<unsigned long long>(::GetCurrentProcessId()) << 32) ^ ::GetTickCount64() ^
                              (static_cast<unsigned long long>(count) * 2654435761u);
    std::wstring letters;
    for (int i = 0; i < 6; ++i) {
        letters += kLetters[seed % 62];
        seed /= 62;
    }
    return letters;
}

class Win32FileSystem final : public FileSystem {
public:
    int createTemporary(const std::string& target, std::string& temporaryName) override {
        const std::wstring wideTarget = pathToWide(target);
        if (isReadOnly(wideTarget)) return -EACCES;
        // The folder is cut from the wide form: in CP932 a backslash byte can
        // be the second half of a two-byte character.
        const auto slash = wideTarget.find_last_of(L"\\/");
        const std::wstring folder = slash == std::wstring::npos ? std::wstring() : wideTarget.substr(0, slash + 1);
        const std::wstring name = slash == std::wstring::npos ? wideTarget : wideTarget.substr(slash + 1);
        // A short hidden-style name whose length does not depend on the
        // target's, so that every name the folder allows can be written.
        static std::atomic<unsigned> counter{0};
        for (int attempt = 0; attempt < 100; ++attempt) {
            const std::wstring temporary = folder + L".tone-" + uniqueLetters(counter++);
            HANDLE handle =
                ::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, kTemporaryAttributes, nullptr);
            if (handle == INVALID_HANDLE_VALUE) {
                if (::GetLastError() == ERROR_FILE_EXISTS) continue;
                return -lastErrno();
            }
            const int descriptor = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_BINARY | _O_WRONLY);
            if (descriptor < 0) {
                ::CloseHandle(handle);
                ::DeleteFileW(temporary.c_str());
                return -EMFILE;
            }
            temporaryName = wideToPath(temporary);
            rememberTemporary(temporaryName);
            return descriptor;
        }
        return -EEXIST;
    }

    int writeAll(int descriptor, std::span<const std::uint8_t> bytes) override {
        HANDLE handle = reinterpret_cast<HANDLE>(::_get_osfhandle(descriptor));
        if (handle == INVALID_HANDLE_VALUE) return EBADF;
        while (!bytes.empty()) {
            const DWORD piece = bytes.size() > 0x40000000u ? 0x40000000u : static_cast<DWORD>(bytes.size());
            DWORD written = 0;
            if (!::WriteFile(handle, bytes.data(), piece, &written, nullptr)) return lastErrno();
            if (written == 0) return ENOSPC;
            bytes = bytes.subspan(written);
        }
        return 0;
    }

    int close(int descriptor) override { return ::_close(descriptor) == 0 ? 0 : errno; }

    int rename(const std::string& from, const std::string& to) override {
        const std::wstring wideFrom = pathToWide(from);
        const std::wstring wideTo = pathToWide(to);
        if (isReadOnly(wideTo)) return EACCES;
        // The output is not hidden: its temporary's attribute goes before
        // the file takes the output's name.
        const DWORD attributes = ::GetFileAttributesW(wideFrom.c_str());
        if (attributes == kNoFile) return lastErrno();
        if ((attributes & FILE_ATTRIBUTE_HIDDEN) != 0 &&
            !::SetFileAttributesW(wideFrom.c_str(), visibleAttributes(attributes)))
            return lastErrno();
        if (::GetFileAttributesW(wideTo.c_str()) != kNoFile &&
            ::ReplaceFileW(wideTo.c_str(), wideFrom.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                           nullptr)) {
            forgetTemporary(from);
            return 0;
        }
        // No earlier file (or one that cannot be replaced in place, such as
        // one on a file system without the needed support): a plain move.
        if (::MoveFileExW(wideFrom.c_str(), wideTo.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            forgetTemporary(from);
            return 0;
        }
        return lastErrno();
    }

    int renameNoReplace(const std::string& from, const std::string& to) override {
        const std::wstring wideFrom = pathToWide(from);
        const DWORD attributes = ::GetFileAttributesW(wideFrom.c_str());
        if (attributes == kNoFile) return lastErrno();
        if ((attributes & FILE_ATTRIBUTE_HIDDEN) != 0 &&
            !::SetFileAttributesW(wideFrom.c_str(), visibleAttributes(attributes)))
            return lastErrno();
        // Without MOVEFILE_REPLACE_EXISTING the move fails on a taken name.
        if (!::MoveFileExW(wideFrom.c_str(), pathToWide(to).c_str(), MOVEFILE_WRITE_THROUGH)) return lastErrno();
        forgetTemporary(from);
        return 0;
    }

    void remove(const std::string& path) override {
        ::DeleteFileW(pathToWide(path).c_str());
        forgetTemporary(path);
    }
};

}  // namespace

// Windows' temporary files have a name from the start.
int FileSystem::nameTemporary(int, const std::string&, std::string& temporaryName) {
    return temporaryName.empty() ? EINVAL : 0;
}

FileSystem& systemFileSystem() {
    static Win32FileSystem fileSystem;
    return fileSystem;
}

FileSystem& namedTemporaryFileSystem() { return systemFileSystem(); }

}  // namespace tone
