/*
 * Builds a directory under gtest's temporary directory, named after the process id, the running
 * test and a label, where a test can write, read and list files by bare name. The constructor
 * empties and creates it, and the destructor deletes it with all it holds.
 */
#pragma once
// A folder of its own for each test, removed afterwards, with the few file
// operations the tests need.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tone::test {

using Bytes = std::vector<std::uint8_t>;

inline Bytes bytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }

class ScratchFolder {
public:
    // `label` tells apart the folders of one test.
    explicit ScratchFolder(std::string_view label = "run") {
        // Null outside a running test, so create the object within one, for example as a fixture
        // member.
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("robustness_") + std::to_string(::getpid()) + "_" + test->name() + "_";
        name += label;
        // A parameterized test's name holds a slash, which would nest directories: Reads/0 becomes
        // Reads_0.
        for (char& c : name)
            if (c == '/') c = '_';
        path_ = std::filesystem::path(testing::TempDir()) / name;
        // A second object with the same label in one test gets this same path and would wipe the
        // first one's files.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string file(std::string_view name) const { return (path_ / name).string(); }
    const std::filesystem::path& path() const { return path_; }

    void write(std::string_view name, const Bytes& bytes) const {
        std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    Bytes read(std::string_view name) const {
        // A file that cannot be opened gives empty bytes, just as an empty file does; names()
        // shows whether it exists.
        std::ifstream in(path_ / name, std::ios::binary);
        return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // Every name in the folder, hidden temporaries included.
    std::set<std::string> names() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path_))
            names.insert(entry.path().filename().string());
        return names;
    }

private:
    std::filesystem::path path_;
};

}  // namespace tone::test
