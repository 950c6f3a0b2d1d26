// The source file on Windows: opened with the wide-character calls on its
// path (in the program's path encoding), read through its handle, its size taken from the entry that a
// find-first on its path returns.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <utility>

#include "common/texts.h"
#include "system/source_file.h"
#include "system/windows/file_handles.h"
#include "system/windows/path_wide.h"
#include "system/windows/win32_errors.h"

namespace tone {

namespace {

HANDLE handleOf(int descriptor) { return reinterpret_cast<HANDLE>(::_get_osfhandle(descriptor)); }

}  // namespace

std::expected<SourceFile, Error> SourceFile::open(std::string path) {
    // A folder is no source (and opening one would fail as a denied access).
    const std::wstring wide = pathToWide(path);
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return std::unexpected(Error::system(RunStep::SourceNotFile, 0, std::move(path)));
    // Others may go on reading and writing the file, as on Linux.
    HANDLE handle = ::CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return std::unexpected(Error::system(RunStep::OpenSource, lastErrno(), std::move(path)));
    // Only a file on a disk: not a device such as NUL or CON, not a pipe.
    if (::GetFileType(handle) != FILE_TYPE_DISK) {
        ::CloseHandle(handle);
        return std::unexpected(Error::system(RunStep::SourceNotFile, 0, std::move(path)));
    }
    const auto identity = identityOfHandle(handle);
    if (!identity) {
        const int error = lastErrno();
        ::CloseHandle(handle);
        return std::unexpected(Error::system(RunStep::OpenSource, error, std::move(path)));
    }
    const int descriptor = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_BINARY | _O_RDONLY);
    if (descriptor < 0) {
        ::CloseHandle(handle);
        return std::unexpected(Error::system(RunStep::OpenSource, EMFILE, std::move(path)));
    }
    return SourceFile(std::move(path), descriptor, *identity);
}

std::expected<std::size_t, Error> SourceFile::read(std::span<std::uint8_t> buffer) {
    if (descriptor_ < 0) return std::unexpected(Error::system(RunStep::ReadSource, EBADF, path_));
    const DWORD wanted = buffer.size() > 0x40000000u ? 0x40000000u : static_cast<DWORD>(buffer.size());
    DWORD count = 0;
    if (!::ReadFile(handleOf(descriptor_), buffer.data(), wanted, &count, nullptr))
        return std::unexpected(Error::system(RunStep::ReadSource, lastErrno(), path_));
    return static_cast<std::size_t>(count);
}

std::optional<FileState> SourceFile::state() const {
    if (descriptor_ < 0) return std::nullopt;
    return stateOfHandle(handleOf(descriptor_));
}

void SourceFile::close() {
    if (descriptor_ >= 0) ::_close(std::exchange(descriptor_, -1));
}

std::expected<std::int64_t, Error> sourceFileSize(const std::string& path) {
    WIN32_FIND_DATAW entry{};
    HANDLE search = ::FindFirstFileW(pathToWide(path).c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) return std::unexpected(Error::system(RunStep::OpenSource, lastErrno(), path));
    ::FindClose(search);
    return static_cast<std::int64_t>((std::uint64_t{entry.nFileSizeHigh} << 32) | entry.nFileSizeLow);
}

}  // namespace tone
