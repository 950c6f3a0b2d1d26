// The scratch source on Windows, which has no anonymous memory files: a
// temporary file of its own, removed with the object. Outputs go to memory,
// so the names cut from it are never created.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "system/scratch_file.h"
#include "system/windows/path_wide.h"

namespace tone {

ScratchFile::ScratchFile() {
    wchar_t folder[MAX_PATH + 1] = {};
    wchar_t name[MAX_PATH + 1] = {};
    if (::GetTempPathW(MAX_PATH + 1, folder) == 0 || ::GetTempFileNameW(folder, L"snd", 0, name) == 0) {
        std::fputs("scratch source: no temporary file\n", stderr);
        std::abort();
    }
    path_ = wideToPath(name);
}

ScratchFile::~ScratchFile() { ::DeleteFileW(pathToWide(path_).c_str()); }

void ScratchFile::put(std::span<const std::uint8_t> bytes) {
    std::ofstream file(std::filesystem::path(pathToWide(path_)), std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file) {
        std::fputs("scratch source: cannot write\n", stderr);
        std::abort();
    }
}

}  // namespace tone
