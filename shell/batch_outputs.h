#pragma once
// The outputs that the earlier files of one call of the command-line tool
// have written. Two sources of one call may name the same outputs (song.mml
// and song.MML both give song.snd): the later one would replace what the
// earlier one made, so it is refused and the earlier outputs stay.

#include <expected>
#include <optional>
#include <string>
#include <vector>

#include "common/error.h"
#include "system/file_identity.h"

namespace tone {

class BatchOutputs {
public:
    // One file's outputs, and the files they were before its conversion.
    struct Claim {
        std::vector<std::string> outputs;
        std::vector<std::optional<FileIdentity>> before;
    };

    // Before a file is converted: refuses it if one of its outputs is a file
    // that an earlier file of this call wrote; otherwise its claim.
    std::expected<Claim, Error> claim(std::vector<std::string> outputs) const;
    // Once the file's outputs are in place, whatever its outcome: every
    // output that it replaced (as a complete file, or a partial MML text) is
    // this call's.
    void settle(const Claim& claim);
    // Whether an output of `next` may be an output of `earlier`, whose
    // outputs are not yet in place: both are the same file, or neither is
    // there (the same name, perhaps, spelt otherwise). Then the earlier file
    // is settled before the next is claimed.
    static bool mayShare(const Claim& next, const Claim& earlier);

    // claim and settle for one file at a time.
    std::expected<void, Error> begin(std::vector<std::string> outputs);
    void end();

private:
    std::vector<FileIdentity> written_;
    std::optional<Claim> current_;
};

}  // namespace tone
