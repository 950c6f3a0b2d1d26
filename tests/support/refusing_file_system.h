#pragma once
// A file system on which outputs cannot be created, as in a folder the user
// may not write to or on a full disk. Only targets with the chosen ending
// fail; the rest go to the real file system.

#include <cerrno>
#include <string>

#include "shell/file_output.h"

namespace tone::fake {

class RefusingFileSystem final : public FileSystem {
public:
    explicit RefusingFileSystem(std::string refusedEnding = "", int error = EACCES)
        : refusedEnding_(std::move(refusedEnding)), error_(error) {}

    int createTemporary(const std::string& target, std::string& name) override {
        if (target.ends_with(refusedEnding_)) return -error_;
        return real().createTemporary(target, name);
    }
    int writeAll(int descriptor, std::span<const std::uint8_t> bytes) override {
        return real().writeAll(descriptor, bytes);
    }
    int close(int descriptor) override { return real().close(descriptor); }
    int rename(const std::string& from, const std::string& to) override { return real().rename(from, to); }
    void remove(const std::string& path) override { real().remove(path); }

private:
    static FileSystem& real() { return systemFileSystem(); }
    std::string refusedEnding_;
    int error_;
};

}  // namespace tone::fake
