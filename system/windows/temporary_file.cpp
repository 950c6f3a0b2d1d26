#include <windows.h>

#include <string>

#include "system/interrupt_cleanup.h"
#include "system/temporary_file.h"
#include "system/windows/path_wide.h"

namespace tone {

namespace {

// The file is handed on by its name in the program's path encoding: a
// temporary folder whose name has no such form cannot hold it.
std::wstring temporaryFolder() {
    wchar_t folder[MAX_PATH + 1];
    const DWORD length = ::GetTempPathW(MAX_PATH + 1, folder);
    if (length == 0 || length > MAX_PATH) return {};
    bool lossy = false;
    (void)wideToPath(std::wstring_view(folder, length), &lossy);
    return lossy ? std::wstring() : std::wstring(folder, length);
}

}  // namespace

TemporaryFile::TemporaryFile(const std::vector<std::uint8_t>& bytes, const char* suffix) {
    const std::wstring folder = temporaryFolder();
    if (folder.empty()) return;
    const std::wstring wideSuffix = pathToWide(suffix);
    // A name no other file has: the process and a counter, tried until a new
    // file is created.
    const unsigned process = ::GetCurrentProcessId();
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        const std::wstring name = folder + L"tonekit-" + std::to_wstring(process) + L"-" +
                                  std::to_wstring(::GetTickCount() + attempt) + wideSuffix;
        const HANDLE file =
            ::CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_TEMPORARY, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            if (::GetLastError() == ERROR_FILE_EXISTS) continue;
            return;
        }
        const std::string path = wideToPath(name);
        rememberTemporary(path);
        DWORD written = 0;
        const bool whole = bytes.size() <= MAXDWORD &&
                           ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                           written == bytes.size();
        const bool closed = ::CloseHandle(file);
        if (!whole || !closed) {
            ::DeleteFileW(name.c_str());
            forgetTemporary(path);
            return;
        }
        path_ = path;
        return;
    }
}

TemporaryFile::~TemporaryFile() {
    if (path_.empty()) return;
    ::DeleteFileW(pathToWide(path_).c_str());
    forgetTemporary(path_);
}

}  // namespace tone
