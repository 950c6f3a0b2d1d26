#pragma once
// The real file system, except that one chosen step fails for the outputs
// whose path ends as chosen (every output, for the empty ending): creating
// it (a folder the user may not write to, a full disk), its n-th write, its
// closing or its rename.

#include <cerrno>
#include <map>
#include <string>

#include "output/file_output.h"

namespace tone::test {

class FaultyFileSystem final : public FileSystem {
public:
    enum class Step { Create, Write, Close, Rename };

    // Fails `step` (for Write, the n-th write) of the outputs whose path ends
    // with `suffix`, with the errno given.
    FaultyFileSystem(Step step, std::string suffix = "", int errnoValue = EACCES, int nth = 1)
        : step_(step), suffix_(std::move(suffix)), errno_(errnoValue), nth_(nth) {}

    int createTemporary(const std::string& target, std::string& temporaryName) override {
        if (chosen(target) && step_ == Step::Create) return -errno_;
        const int descriptor = real().createTemporary(target, temporaryName);
        if (descriptor >= 0) targets_[descriptor] = target;
        return descriptor;
    }
    int writeAll(int descriptor, std::span<const std::uint8_t> bytes) override {
        if (chosen(targets_[descriptor]) && step_ == Step::Write && ++writes_ == nth_) return errno_;
        return real().writeAll(descriptor, bytes);
    }
    int close(int descriptor) override {
        const int result = real().close(descriptor);
        const bool fails = chosen(targets_[descriptor]) && step_ == Step::Close;
        targets_.erase(descriptor);
        return fails ? errno_ : result;
    }
    int rename(const std::string& from, const std::string& to) override {
        if (chosen(to) && step_ == Step::Rename) return errno_;
        return real().rename(from, to);
    }
    int renameNoReplace(const std::string& from, const std::string& to) override {
        if (chosen(to) && step_ == Step::Rename) return errno_;
        return real().renameNoReplace(from, to);
    }
    void remove(const std::string& path) override { real().remove(path); }

private:
    bool chosen(const std::string& target) const { return target.ends_with(suffix_); }
    static FileSystem& real() { return systemFileSystem(); }

    Step step_;
    std::string suffix_;
    int errno_;
    int nth_;
    int writes_ = 0;
    std::map<int, std::string> targets_;
};

}  // namespace tone::test
