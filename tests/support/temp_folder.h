/*
 * Gives one test a directory of its own and moves whole files in and out of it as raw bytes. The
 * constructor starts from an empty folder, the full paths come from path(), and write() and read()
 * go through it, so a program under test can be given the same strings. The folder lives exactly
 * as long as the object, so paths taken from it must not be used afterwards.
 */
#pragma once
// A fresh folder for one test's files, removed afterwards.

#include <unistd.h>

#include <set>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

namespace tone::fake {

using Bytes = std::vector<std::uint8_t>;

class TempFolder {
public:
    // `label` tells apart the folders of one test; `root` is where the folder
    // is made (GoogleTest's temporary folder unless told).
    explicit TempFolder(std::string_view label = "run", const std::filesystem::path& root = ::testing::TempDir()) {
        // Null when no test is running; the name then ends in "x".
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // With label "run", process 4242 and test "Opens/0" this becomes "run_4242_Opens_0". Two
        // live folders in one test need different labels, or the second would empty the first.
        std::string name = std::string(label) + "_" + std::to_string(::getpid()) + "_" + (test ? test->name() : "x");
        for (char& c : name)
            if (c == '/') c = '_';  // the cases of a parameterized test
        path_ = root / name;
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        // The overload with an error code does not throw on a failed removal, which in a
        // destructor would end the process.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string path(std::string_view name) const { return (path_ / name).string(); }

    // Replaces a file of that name and returns its full path. The temporary stream closes at the
    // end of its statement, so the bytes can be read by then.
    std::string write(std::string_view name, std::string_view bytes) const {
        const std::string file = path(name);
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }
    std::string write(std::string_view name, const Bytes& bytes) const {
        return write(name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }

    Bytes read(std::string_view name) const;

    // Every name in the folder, hidden temporaries included.
    std::set<std::string> names() const {
        // Bare names of the top level only; what a subfolder holds is not listed.
        std::set<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(path_))
            found.insert(entry.path().filename().string());
        return found;
    }

    const std::filesystem::path& root() const { return path_; }

private:
    std::filesystem::path path_;
};

// A file that cannot be opened reads as empty, just like one with no bytes.
inline Bytes readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline Bytes TempFolder::read(std::string_view name) const { return readBytes(path(name)); }

inline Bytes bytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }

inline Bytes withFileEnd(Bytes bytes) {
    bytes.push_back(0x1A);
    return bytes;
}

}  // namespace tone::fake
