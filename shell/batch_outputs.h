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
    // Before a file is converted: refuses it if one of its outputs is a file
    // that an earlier file of this call wrote; otherwise notes what its
    // outputs are now.
    std::expected<void, Error> begin(std::vector<std::string> outputs);
    // After the conversion, whatever its outcome: every output that it
    // replaced (as a complete file, or a partial MML text) is this call's.
    void end();

private:
    std::vector<FileIdentity> written_;
    std::vector<std::string> outputs_;
    std::vector<std::optional<FileIdentity>> before_;
};

}  // namespace tone
