#pragma once
// Outputs kept in memory, so that a fuzz target can run a whole conversion
// step, outputs and all, many thousand times a second and then look at
// exactly what would have reached the disk.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "output/file_output.h"

namespace tone::fuzz {

class MemoryFileSystem final : public FileSystem {
public:
    int createTemporary(const std::string& target, std::string& temporaryName) override;
    int writeAll(int descriptor, std::span<const std::uint8_t> bytes) override;
    int close(int descriptor) override;
    int rename(const std::string& from, const std::string& to) override;
    int renameNoReplace(const std::string& from, const std::string& to) override;
    void remove(const std::string& path) override;

    // Every file there is, temporaries included, by name.
    const std::map<std::string, std::vector<std::uint8_t>>& files() const { return files_; }
    int temporariesCreated() const { return created_; }
    bool anyOpen() const { return !open_.empty(); }

private:
    std::map<std::string, std::vector<std::uint8_t>> files_;
    std::map<int, std::string> open_;
    int created_ = 0;
};

}  // namespace tone::fuzz
